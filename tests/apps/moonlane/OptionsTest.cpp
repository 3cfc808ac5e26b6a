/*
 * Feeds argument lists to `ParseOptions` and checks the options it returns, the exact text of its
 * refusals and the help. A refusal gives a result that tests false and leaves its reason in the
 * string passed in, so the accepting tests look at fields and the refusing ones at that string.
 * Most tests walk a table, where a new option or bad value is one more row. The help is compared
 * with the parser's own option table and with the session script's step words, so an entry added
 * there but not to the help fails a test.
 */
#include "moonlane/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "moonlane/SessionScript.h"

namespace {

// One command line and the condition its options must meet. `holds` is a `std::function` because
// every lambda has its own type and the rows share one array; `what` names the row on failure,
// where the condition itself could only say false.
struct Accepted {
  std::vector<std::string> args;
  std::function<bool(const Options&)> holds;
  const char* what;
};

// Rows without arguments pin the defaults. Some rows check more than the option they give: a frame
// rate is stored as the length of a frame, so 30 becomes 1/30 s, and naming a service also turns
// `realtime` on. An allowed-versions list given as empty must differ from one not given, hence the
// test for presence before the test for emptiness.
TEST(OptionsTest, EachOptionStoresWhatItWasGiven) {
  const Accepted cases[] = {
      {{}, [](const Options& o) { return !o.frames && !o.seconds && !o.help && o.frameDelta == 1.0f / 60.0f; },
       "nothing given, defaults"},
      {{"--frames", "600"}, [](const Options& o) { return o.frames == 600; }, "frames"},
      {{"--frames", "0"}, [](const Options& o) { return o.frames == 0; }, "zero frames"},
      {{"--seconds", "2.5"}, [](const Options& o) { return o.seconds == 2.5; }, "seconds"},
      {{"--fps", "30"}, [](const Options& o) { return o.frameDelta == static_cast<float>(1.0 / 30); }, "fps"},
      {{"--fps", "1000"}, [](const Options& o) { return o.frameDelta == 0.001f; }, "fps at its limit"},
      {{"--realtime"}, [](const Options& o) { return o.realtime; }, "realtime flag"},
      {{"--data-dir", "/tmp/x y"}, [](const Options& o) { return o.dataDir == "/tmp/x y"; }, "data folder"},
      {{"--allowed-versions", "0.9,,1.0,"},
       [](const Options& o) { return o.allowedVersions == std::vector<std::string>{"0.9", "1.0"}; },
       "versions, empty items skipped"},
      {{"--allowed-versions", ""},
       [](const Options& o) { return o.allowedVersions && o.allowedVersions->empty(); },
       "an empty list is a list"},
      {{"--remote-config-delay", "7.5"}, [](const Options& o) { return o.remoteConfigDelay == 7.5f; }, "delay"},
      {{"--remote-config-fail"}, [](const Options& o) { return o.remoteConfigFail; }, "fail flag"},
      {{"--gpu", "Adreno 1"}, [](const Options& o) { return o.gpuName == "Adreno 1"; }, "gpu"},
      {{"--graphics-api", "OpenGLES3"}, [](const Options& o) { return o.graphicsApi == "OpenGLES3"; }, "graphics api"},
      {{"--map", "Coast Road"}, [](const Options& o) { return o.map == "Coast Road"; }, "map"},
      {{"--map", "Coast Road", "--ram"}, [](const Options& o) { return o.map == "Coast Road" && o.ram; }, "ramming"},
      {{"-h"}, [](const Options& o) { return o.help; }, "short help"},
      {{}, [](const Options& o) { return !o.vibrator; }, "a phone that cannot vibrate by default"},
      {{"--car", "Camry", "--buy", "--select"},
       [](const Options& o) { return o.car == "Camry" && o.buy && o.select; }, "showroom steps"},
      {{"--grant-money", "60000"}, [](const Options& o) { return o.grantMoney == 60000; }, "money"},
      {{"--paint", "200,0,255", "--rims", "3", "--buy-tuning", "--garage"},
       [](const Options& o) {
         // The array is compared as a whole, so the three colour parts must also keep the order in
         // which they were typed.
         return o.paint == std::array<int, 3>{200, 0, 255} && o.rims == 3 && o.buyTuning && o.garage;
       },
       "garage steps"},
      {{"--device-date", "2024-02-29"},
       [](const Options& o) {
         // `std::tm` counts years from 1900 and months from 0, so 2024-02-29 reads as 124, 1 and
         // 29. The leap day is accepted here, while the same day of 2026 is among the refused
         // values.
         return o.deviceDate && o.deviceDate->tm_year == 124 && o.deviceDate->tm_mon == 1 && o.deviceDate->tm_mday == 29 &&
                o.deviceDate->tm_hour == 12;
       },
       "device date, noon by default"},
      {{"--device-date", "2026-12-31T23:59"},
       [](const Options& o) { return o.deviceDate && o.deviceDate->tm_hour == 23 && o.deviceDate->tm_min == 59; },
       "device date and time"},
      {{"--frames", "5", "--frames", "9"}, [](const Options& o) { return o.frames == 9; }, "the last one wins"},
      {{"--setting", "Quality=2", "--setting", "ContrSens=1.5"},
       [](const Options& o) {
         // Repeated settings add up, unlike a repeated `--frames`, where the last one wins.
         // Comparing with == is exact here, since 2 and 1.5 have exact binary forms.
         return o.settings.size() == 2 && o.settings[0].key == "Quality" && o.settings[0].value == 2 &&
                o.settings[1].key == "ContrSens" && o.settings[1].value == 1.5f;
       },
       "settings in order"},
      {{"--vibrator", "onoff"},
       [](const Options& o) { return o.vibrator && o.vibrator->apiLevel == 30 && !o.vibrator->amplitudeControl; },
       "a phone with an on/off motor"},
      {{"--vibrator", "legacy"}, [](const Options& o) { return o.vibrator && o.vibrator->apiLevel == 25; }, "an old phone"},
      {{}, [](const Options& o) { return o.peers == 0 && !o.peersVoteKick && !o.hostilePeer; }, "no scripted players"},
      {{"--peers", "4", "--peers-vote-kick", "--hostile-peer"},
       [](const Options& o) { return o.peers == 4 && o.peersVoteKick && o.hostilePeer; },
       "four scripted players who vote to kick, and a hostile one"},
      {{}, [](const Options& o) { return !o.service && !o.realtime; }, "the service inside the program by default"},
      {{"--service", "127.0.0.1:5055"},
       [](const Options& o) { return o.service == "127.0.0.1:5055" && o.realtime; },
       "a service process, which keeps the frames on the wall clock"},
      {{}, [](const Options& o) { return !o.fullLog; }, "the player's view by default"},
      {{"--log", "all"}, [](const Options& o) { return o.fullLog; }, "the whole log"},
      {{"-v", "--log", "player"}, [](const Options& o) { return !o.fullLog; }, "the last log choice wins"},
      {{"--log", "cars"}, [](const Options& o) { return o.carLog && !o.fullLog; }, "the cars beside the player's view"},
      {{"--log", "all,cars"}, [](const Options& o) { return o.carLog && o.fullLog; }, "the whole log and the cars"},
      {{"--log", "cars", "--log", "all"}, [](const Options& o) { return !o.carLog && o.fullLog; },
       "a later choice replaces the whole list"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    // Must stop the test, because the next check dereferences the result; rows after a refused one
    // are then not tried. A condition that fails below lets the loop go on.
    ASSERT_TRUE(options) << c.what << ": " << error;
    EXPECT_TRUE(c.holds(*options)) << c.what;
  }
}

// Rows with the same message reach it in different ways: "12x" has trailing text, 99999999999 does
// not fit 32 bits, and "nan" is readable as a floating-point number yet is not >= 0. Limits are
// tried one step outside, such as 1001 for the frame rate, 256 for a colour part and 65536 for a
// port. The messages are compared in full, so rewording one in the parser means changing its rows
// here.
TEST(OptionsTest, UnfitValuesAreRefusedWithAReason) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--gpu"}, "--gpu needs a value"},
      {{"--graphics-api", "Metal"}, "--graphics-api needs Vulkan or OpenGLES3"},
      {{"--frames", "-1"}, "--frames needs a whole number >= 0"},
      {{"--frames", "12x"}, "--frames needs a whole number >= 0"},
      {{"--frames", "99999999999"}, "--frames needs a whole number >= 0"},
      {{"--seconds", "nan"}, "--seconds needs a number >= 0"},
      {{"--fps", "0"}, "--fps needs a number between 0 and 1000"},
      {{"--fps", "1001"}, "--fps needs a number between 0 and 1000"},
      {{"--remote-config-delay", "3601"}, "--remote-config-delay needs a number of seconds between 0 and 3600"},
      {{"--paint", "255,0"}, "--paint needs three whole numbers 0-255 separated by commas"},
      {{"--paint", "256,0,0"}, "--paint needs three whole numbers 0-255 separated by commas"},
      {{"--paint", "1,2,3,4"}, "--paint needs three whole numbers 0-255 separated by commas"},
      {{"--device-date", "2026-02-29"}, "--device-date needs a date YYYY-MM-DD, optionally followed by THH:MM"},
      {{"--device-date", "2026-1-05"}, "--device-date needs a date YYYY-MM-DD, optionally followed by THH:MM"},
      {{"--device-date", "2026-01-05T24:00"}, "--device-date needs a date YYYY-MM-DD, optionally followed by THH:MM"},
      {{"--grant-money", "-5"}, "--grant-money needs a whole number >= 0"},
      {{"--vibrator", "strong"}, "--vibrator needs waveform, onoff or legacy"},
      {{"--peers", "9"}, "--peers needs a whole number 0-8"},
      {{"--peers", "-1"}, "--peers needs a whole number 0-8"},
      {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
      {{"--setting", "Turbo=1"}, "--setting needs a settings key (listed below) = a number"},
      {{"--setting", "Quality"}, "--setting needs a settings key (listed below) = a number"},
      {{"--setting", "Quality=high"}, "--setting needs a settings key (listed below) = a number"},
      {{"--setting", "VolGen=inf"}, "--setting needs a settings key (listed below) = a number"},
      {{"600"}, "unknown option 600 (see --help)"},
      {{"--log", "loud"}, "--log needs player, all or cars, or a list of them (all,cars)"},
      {{"--log", "all,"}, "--log needs player, all or cars, or a list of them (all,cars)"},
      {{"--service", "localhost"}, "--service needs HOST:PORT, the port 1-65535"},
      {{"--service", ":5055"}, "--service needs HOST:PORT, the port 1-65535"},
      {{"--service", "localhost:0"}, "--service needs HOST:PORT, the port 1-65535"},
      {{"--service", "localhost:65536"}, "--service needs HOST:PORT, the port 1-65535"},
      {{"--service", "localhost:50x"}, "--service needs HOST:PORT, the port 1-65535"},
  };
  for (const auto& c : cases) {
    // New for each row, so that a message left by the row before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// Takes each row of the parser's table twice: its name and placeholder must appear in the help,
// and the parser must accept it on its own with a sample value. An option that is valid only
// beside another one would fail here.
TEST(OptionsTest, HelpListsEveryOptionTheParserTakes) {
  const std::string help = HelpText();
  for (const OptionSpec& spec : OptionTable()) {
    // Builds the start of a help line as printed: two spaces, the name and, for an option with a
    // value, a space and its placeholder, as in "  --frames N".
    std::string shown = "  " + std::string(spec.name) + (spec.value.empty() ? "" : " " + std::string(spec.value));
    // The added space ends the match. Without it "  --buy" would be found in the line of
    // "--buy-tuning", and a missing entry would go unnoticed.
    EXPECT_NE(help.find(shown + " "), std::string::npos) << spec.name;
    std::vector<std::string> args{std::string(spec.name)};
    if (!spec.value.empty()) {
      std::string_view value = spec.value;
      // Picks a valid sample by placeholder, with "1" for those not named. A new placeholder whose
      // option refuses "1" needs its own branch, or the parse below fails.
      args.push_back(value == "DATE"        ? "2026-03-10"
                     : value == "KEY=VALUE" ? "Quality=1"
                     : value == "R,G,B"     ? "1,2,3"
                     : value == "TIER"      ? "waveform"
                     : value == "LEVEL"     ? "all"
                     : value == "SCHEME"    ? "wheel"
                     : value == "HOST:PORT" ? "127.0.0.1:5055"
                     : value == "API"       ? "Vulkan"
                                            : "1");
    }
    std::string error;
    EXPECT_TRUE(ParseOptions(args, error)) << spec.name << ": " << error;
  }
  // Pins the layout as well as the words: descriptions begin after 20 characters. "  --frames N"
  // takes 12 and is padded with 8 spaces, while "  --allowed-versions LIST" takes 25, so its text
  // follows after two spaces.
  EXPECT_NE(help.find("  --frames N        stop after N frames\n"), std::string::npos);
  EXPECT_NE(help.find("  --allowed-versions LIST  the remote configuration's allowed app versions,\n"
                      "                    comma-separated"),
            std::string::npos)
      << "a long name pushes its help line out, its next line stays in the column";
}

}  // namespace

namespace {

// The settings screen's control scheme follows the phone controls the player drives with; the
// joystick is no choice of that screen and changes no setting.
TEST(OptionsTest, ControlsSetTheSettingsSchemeToMatch) {
  struct Case {
    const char* scheme;
    // The numbers follow the setting's own order, in which the wheel comes before tilt.
    int setting;  // the "Controls" choice, -1 for none
  } cases[] = {{"touch", 0}, {"wheel", 1}, {"tilt", 2}, {"joystick", -1}};
  for (const Case& c : cases) {
    std::string error;
    auto options = ParseOptions({"--controls", c.scheme}, error);
    ASSERT_TRUE(options) << c.scheme << ": " << error;
    EXPECT_EQ(options->controls, c.scheme);
    if (c.setting < 0) {
      // An unchanged setting means no entry at all. The `continue` is needed, as the checks below
      // read the first entry.
      EXPECT_TRUE(options->settings.empty()) << c.scheme;
      continue;
    }
    // Exactly one entry: this makes the indexing below valid and shows that the scheme changes no
    // other setting.
    ASSERT_EQ(options->settings.size(), 1u) << c.scheme;
    EXPECT_EQ(options->settings[0].key, "Controls");
    EXPECT_EQ(options->settings[0].value, static_cast<float>(c.setting)) << c.scheme;
  }
  std::string error;
  EXPECT_FALSE(ParseOptions({"--controls", "pad"}, error));
  // Only the list of choices is looked for, so the rest of the message can change freely.
  EXPECT_NE(error.find("touch, tilt, wheel or joystick"), std::string::npos) << error;
}

// The steps' help is written by hand, apart from the parser's table, so a new step can miss it.
TEST(OptionsTest, HelpListsEverySessionStep) {
  const std::string help = HelpText();
  const size_t steps = help.find("A session script holds one step a line");
  // Must stop the test: `substr` throws when given `npos` as its start.
  ASSERT_NE(steps, std::string::npos);
  // Cuts off the text before the heading, so that a step's word used in an option's description
  // does not count as listed.
  const std::string block = help.substr(steps);
  for (std::string_view word : SessionScript::StepWords()) {
    bool listed = false;
    // A word counts only as an entry: at the start of an indented line or after a comma, and
    // followed by a space or comma. A step "go" would be found in "\n  go 5" or ", go,", but not
    // inside "\n  gone".
    for (const char* before : {"\n  ", ", "})
      for (char after : {' ', ','}) listed = listed || block.find(before + std::string(word) + after) != std::string::npos;
    EXPECT_TRUE(listed) << "step \"" << word << "\" is not in --help";
  }
}

}  // namespace
