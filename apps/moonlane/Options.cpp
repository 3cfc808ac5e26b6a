/*
 * Turns the argument list into an Options value and builds the help text, both from the kOptions
 * table. ParseOptions finds an argument's row, takes the next argument as its value when the row
 * has a placeholder, and calls the row's function, which writes into Options or returns false so
 * that the row's demand ends the error line. Arguments are applied from left to right: a repeated
 * option replaces its earlier value, except that --setting and --controls append to the settings
 * list. Names of maps, cars and files are mostly stored as typed here, and OptionCheck::Check
 * tests them later.
 */
#include "Options.h"

#include <array>
#include <charconv>
#include <utility>

#include "ServiceLink.h"
#include "engine/services/DeviceClock.h"
#include "account/PlayerCars.h"
#include "race/MapList.h"

namespace {

// Succeeds only when the whole text is one number: "12x" stops at the x and fails, as do an empty
// text, a leading space or plus sign, and a value too large for T. After "12x" `out` already holds
// 12, so callers may use it only on true. std::from_chars ignores the locale, so the decimal sign
// is a dot everywhere.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Zero is a fit count and is stored, which differs from leaving the option out, where `frames`
// stays empty.
bool ParseFrames(const std::string& text, Options& options) {
  int frames = 0;
  if (!ParseNumber(text, frames) || frames < 0) return false;
  options.frames = frames;
  return true;
}

bool ParseSeconds(const std::string& text, Options& options) {
  double seconds = 0;
  // from_chars also reads "nan", for which `seconds < 0` would be false; the negated comparison
  // refuses it. The other floating-point ranges in these parsers are written the same way.
  if (!ParseNumber(text, seconds) || !(seconds >= 0)) return false;
  options.seconds = seconds;
  return true;
}

// Stores the length of a frame, not the rate: 50 becomes 0.02 s. Zero has to be refused because
// the rate is the divisor.
bool ParseFps(const std::string& text, Options& options) {
  double fps = 0;
  if (!ParseNumber(text, fps) || !(fps > 0 && fps <= 1000)) return false;
  options.frameDelta = static_cast<float>(1.0 / fps);
  return true;
}

// Takes any text, even an empty one; OptionCheck::UsableDataDir refuses the empty name and makes
// the folder.
bool ParseDataDir(const std::string& text, Options& options) {
  options.dataDir = text;
  return true;
}

// Splits at commas and drops empty items, so "1.2,,1.3" gives two versions. An empty text stores
// an empty list, which is not the same as no list: the optional is then set, and the help gives
// that the meaning of every version allowed.
bool ParseAllowedVersions(const std::string& text, Options& options) {
  std::vector<std::string> versions;
  size_t start = 0;
  // The condition only keeps an empty text out, since `text` does not change; the loop ends at the
  // break after the last item. With a trailing comma `start` equals the text's size, which substr
  // accepts and answers with an empty item.
  while (!text.empty()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!item.empty()) versions.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  options.allowedVersions = versions;
  return true;
}

// Zero is allowed here, for an answer without delay, while the drive test below needs more than
// zero seconds.
bool ParseRemoteConfigDelay(const std::string& text, Options& options) {
  double seconds = 0;
  if (!ParseNumber(text, seconds) || !(seconds >= 0 && seconds <= 3600)) return false;
  options.remoteConfigDelay = static_cast<float>(seconds);
  return true;
}

bool ParseGpu(const std::string& text, Options& options) {
  options.gpuName = text;
  return true;
}

// The match is exact, including upper and lower case, so "vulkan" is refused.
bool ParseGraphicsApi(const std::string& text, Options& options) {
  if (text != "Vulkan" && text != "OpenGLES3") return false;
  options.graphicsApi = text;
  return true;
}

// The value is kept as a double, and its presence in Options is what asks for the test drive, so a
// length of zero is refused instead of standing for "off".
bool ParseDriveTest(const std::string& text, Options& options) {
  double seconds = 0;
  if (!ParseNumber(text, seconds) || !(seconds > 0 && seconds <= 3600)) return false;
  options.driveTest = seconds;
  return true;
}

// Reads "2024-05-01" as noon of that day, from the defaults of `hour` and `minute`, and
// "2024-05-01T18:30" as half past six in the evening. Nothing is stored unless each field and
// separator fits.
bool ParseDeviceDate(const std::string& text, Options& options) {
  int year = 0, month = 0, day = 0, hour = 12, minute = 0;
  // Reads a field of fixed width. The sign test is needed because ParseNumber would take the "-5"
  // in "2024--5-01" as a month of minus five; with it the fields are plain digits and never
  // negative.
  auto digits = [&text](size_t at, size_t count, int& out) {
    return at + count <= text.size() && ParseNumber(text.substr(at, count), out) && text[at] != '+' && text[at] != '-';
  };
  // Only the two full lengths, 10 and 16 characters, are taken, so a date with seconds or without
  // its leading zeros ("2024-5-1") is refused.
  const bool date = (text.size() == 10 || text.size() == 16) && digits(0, 4, year) && text[4] == '-' &&
                    digits(5, 2, month) && text[7] == '-' && digits(8, 2, day);
  const bool time = text.size() == 10 || (text[10] == 'T' && digits(11, 2, hour) && text[13] == ':' && digits(14, 2, minute));
  // Hour and minute need just an upper bound, as `digits` lets no negative number through; year,
  // month and day are judged together by DeviceClock.
  if (!date || !time || !engine::services::DeviceClock::IsValidDate(year, month, day) || hour > 23 || minute > 59)
    return false;
  options.deviceDate = engine::services::DeviceClock::LocalTime(year, month, day, hour, minute);
  return true;
}

// The flag setters return the value they have just assigned, which is true, so a flag cannot fail.
// Their unnamed text parameter is there to fit OptionSpec::parse; ParseOptions passes an empty
// string for it.
bool SetDrivePad(const std::string&, Options& options) { return options.drivePad = true; }

bool SetRam(const std::string&, Options& options) { return options.ram = true; }

// The settings screen offers three of the four schemes; the joystick is picked in the race's options.
bool ParseControls(const std::string& text, Options& options) {
  // The number is the value to give the "Controls" setting, and -1 marks a scheme without one.
  // "wheel" therefore stores the name and adds Controls = 1, while "joystick" stores only the name
  // and leaves the setting alone.
  static constexpr std::pair<std::string_view, int> kSchemes[] = {{"touch", 0}, {"wheel", 1}, {"tilt", 2}, {"joystick", -1}};
  for (auto [name, choice] : kSchemes) {
    if (text != name) continue;
    options.controls = text;
    // This goes into the same list that --setting fills, in command-line order, so a "Controls"
    // change given by both options appears there twice.
    if (choice >= 0) options.settings.push_back({"Controls", static_cast<float>(choice)});
    return true;
  }
  return false;
}

// The name is not looked up here; OptionCheck::Check does that through MapStart::Exists and also
// refuses a map given along with a session script.
bool ParseMap(const std::string& text, Options& options) {
  options.map = text;
  return true;
}

// The empty name has to be refused at this point, because OptionCheck::Check does not look at the
// snapshot.
bool ParseSnapshot(const std::string& text, Options& options) {
  if (text.empty()) return false;
  options.snapshot = text;
  return true;
}

// Any text is accepted; ShowroomScript::Exists decides in OptionCheck::Check whether there is such
// a car.
bool ParseCar(const std::string& text, Options& options) {
  options.car = text;
  return true;
}

// A sum beyond the range of int is refused by ParseNumber as out of range and does not wrap
// around.
bool ParseGrantMoney(const std::string& text, Options& options) {
  int money = 0;
  if (!ParseNumber(text, money) || money < 0) return false;
  options.grantMoney = money;
  return true;
}

// Length and characters are not tested here; as the help says, it is the nickname screen that may
// refuse the name.
bool ParseNickname(const std::string& text, Options& options) {
  options.nickname = text;
  return true;
}

// Fractions are accepted and both ends of the range are included, so 0 and 2000000 are fit.
bool ParseGrantDistance(const std::string& text, Options& options) {
  float km = 0;
  if (!ParseNumber(text, km) || !(km >= 0 && km <= 2e6f)) return false;
  options.grantDistanceKm = km;
  return true;
}

// Each use adds one change, so the option may repeat and the changes keep their order.
// SettingsScript::Parse judges both the key and the number.
bool ParseSetting(const std::string& text, Options& options) {
  auto change = SettingsScript::Parse(text);
  if (!change) return false;
  options.settings.push_back(*change);
  return true;
}

// Takes exactly three parts. For "255,0,64" the loop cuts at the commas at 3 and 5 and lets the
// third part run to the end of the text. That last rule refuses a fourth number: in "1,2,3,4" the
// third part is "3,4", which is not one number.
bool ParsePaint(const std::string& text, Options& options) {
  std::array<int, 3> rgb{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    std::size_t end = i < 2 ? text.find(',', start) : text.size();
    // A missing comma is tested first, since `end - start` means nothing without one: "1,2" fails
    // here in its second round.
    if (end == std::string::npos || !ParseNumber(text.substr(start, end - start), rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
      return false;
    start = end + 1;
  }
  // Stored only after all three parts have passed, so `paint` never holds a half-read colour.
  options.paint = rgb;
  return true;
}

// Only the lower bound is tested, as the number of rims is not known to this parser.
bool ParseRims(const std::string& text, Options& options) {
  int index = 0;
  if (!ParseNumber(text, index) || index < 0) return false;
  options.rims = index;
  return true;
}

bool SetBuyTuning(const std::string&, Options& options) { return options.buyTuning = true; }
bool SetGarage(const std::string&, Options& options) { return options.garage = true; }

// Only the file's name is kept; OptionCheck::Check loads the script and reports one that cannot be
// used.
bool ParseSession(const std::string& text, Options& options) {
  options.session = text;
  return true;
}

// Any int will do, negative ones and zero included. The optional tells a seed of 0 from no seed,
// for which the help promises one from the wall clock.
bool ParseSeed(const std::string& text, Options& options) {
  int seed = 0;
  if (!ParseNumber(text, seed)) return false;
  options.seed = seed;
  return true;
}

// Each tier starts from a default VibratorDevice and changes only what is named here: "onoff"
// alone switches the amplitude control off, while the other two keep the default. The API levels
// match the Android versions in the help: 34 is Android 14, 30 is Android 11 and 25 is Android
// 7.1.
bool ParseVibrator(const std::string& text, Options& options) {
  engine::VibratorDevice device;
  if (text == "waveform") {
    device.apiLevel = 34;
  } else if (text == "onoff") {
    device.apiLevel = 30;
    device.amplitudeControl = false;
  } else if (text == "legacy") {
    device.apiLevel = 25;
  } else {
    return false;
  }
  options.vibrator = device;
  return true;
}

// Level 0 is stored as well, so a device that reports no pressure can be told from one for which
// the option was not given.
bool ParseCpuPressure(const std::string& text, Options& options) {
  int level = 0;
  if (!ParseNumber(text, level) || level < 0 || level > 10) return false;
  options.cpuPressure = level;
  return true;
}

bool SetTracePso(const std::string&, Options& options) { return options.tracePso = true; }

// The upper limit equals the number of scripted players named in the option's help, so the two
// have to change together. Unlike most numbers here the field is a plain int, whose default 0
// already means none.
bool ParsePeers(const std::string& text, Options& options) {
  int peers = 0;
  if (!ParseNumber(text, peers) || peers < 0 || peers > 8) return false;
  options.peers = peers;
  return true;
}

bool SetPeersVoteKick(const std::string&, Options& options) { return options.peersVoteKick = true; }
bool SetHostilePeer(const std::string&, Options& options) { return options.hostilePeer = true; }
bool ParseService(const std::string& text, Options& options) {
  // The parsed address is used only as a test; Options keeps the text as it was typed.
  if (!ServiceLink::Parse(text)) return false;
  options.service = text;
  // The service keeps wall-clock time, so the game does too.
  options.realtime = true;
  return true;
}
bool SetBuy(const std::string&, Options& options) { return options.buy = true; }
bool SetSelect(const std::string&, Options& options) { return options.select = true; }
bool SetRealtime(const std::string&, Options& options) { return options.realtime = true; }
bool SetRemoteConfigFail(const std::string&, Options& options) { return options.remoteConfigFail = true; }
// Reads a comma-separated list in which the order does not matter: "all,cars" and "cars,all" both
// set the two flags. "player" is a valid word that sets neither, so "player,cars" equals "cars".
// An empty word, as in "all,", is refused.
bool ParseLog(const std::string& text, Options& options) {
  bool full = false, cars = false;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string word = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (word == "all")
      full = true;
    else if (word == "cars")
      cars = true;
    else if (word != "player")
      return false;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Both flags are replaced, not added to, and only once the whole list is accepted. So "-v --log
  // player" ends without the full log, while "--log player -v" ends with it.
  options.fullLog = full;
  options.carLog = cars;
  return true;
}

// Raises the full log only and leaves `carLog` as an earlier --log set it.
bool SetFullLog(const std::string&, Options& options) { return options.fullLog = true; }
bool SetHelp(const std::string&, Options& options) { return options.help = true; }

// Each row gives name, placeholder, parser, demand and help, and the rows' order is the order in
// the help. An empty placeholder makes the option a flag, so ParseOptions takes no value for it. A
// parser that can return false needs a demand, or the error line would end after "needs". A new
// option takes a row here and a parser declared above it.
constexpr std::array kOptions{
    OptionSpec{"--frames", "N", ParseFrames, "a whole number >= 0", "stop after N frames"},
    OptionSpec{"--seconds", "S", ParseSeconds, "a number >= 0", "stop after S seconds of game-loop time"},
    OptionSpec{"--fps", "F", ParseFps, "a number between 0 and 1000",
               "frames per second of the fixed frame step (default 60)"},
    OptionSpec{"--realtime", "", SetRealtime, "",
               "pace frames by the wall clock instead of running as fast as possible"},
    OptionSpec{"--data-dir", "DIR", ParseDataDir, "",
               "where preferences and photos live (default $MOONLANE_DATA_DIR,\n"
               "else $XDG_DATA_HOME/moonlane or ~/.local/share/moonlane)"},
    OptionSpec{"--allowed-versions", "LIST", ParseAllowedVersions, "",
               "the remote configuration's allowed app versions,\n"
               "comma-separated (\"\" allows every version)"},
    OptionSpec{"--remote-config-delay", "S", ParseRemoteConfigDelay, "a number of seconds between 0 and 3600",
               "seconds the remote configuration takes to answer\n(the version check gives up after 7)"},
    OptionSpec{"--remote-config-fail", "", SetRemoteConfigFail, "", "the remote configuration cannot be fetched"},
    OptionSpec{"--gpu", "NAME", ParseGpu, "", "the device's GPU name (picks the default quality tier)"},
    OptionSpec{"--graphics-api", "API", ParseGraphicsApi, "Vulkan or OpenGLES3",
               "the device's graphics API (OpenGLES3 steps the windshield droplets on the processor)"},
    OptionSpec{"--drive-test", "S", ParseDriveTest, "a number of seconds between 0 and 3600",
               "drive a car for S seconds on a plain test road with the headless\n"
               "player and print the speed it reaches (the game is not booted)"},
    OptionSpec{"--drive-pad", "", SetDrivePad, "", "the headless player drives with a gamepad, not the keyboard"},
    OptionSpec{"--controls", "SCHEME", ParseControls, "touch, tilt, wheel or joystick",
               "the headless player drives on the race screen's touch controls:\n"
               "touch (pedals and steering buttons), tilt (pedals, the phone tilted),\n"
               "wheel or joystick (pedals and that control); the settings' scheme is set to match"},
    OptionSpec{"--ram", "", SetRam, "",
               "on a map, the headless player holds its lane and never brakes\nfor the car ahead, so it runs into traffic (the body dents)"},
    OptionSpec{"--map", "NAME", ParseMap, "",
               "start the named map once the main menu is up, through the\nloading screen (maps are listed below)"},
    OptionSpec{"--car", "NAME", ParseCar, "",
               "step the showroom to the named car once the main menu is up\n(cars are listed below)"},
    OptionSpec{"--buy", "", SetBuy, "",
               "press Buy on the shown car; the player confirms the purchase\nand the balance is printed"},
    OptionSpec{"--select", "", SetSelect, "", "press Select on the shown car (an owned car is kept for races)"},
    OptionSpec{"--paint", "R,G,B", ParsePaint, "three whole numbers 0-255 separated by commas",
               "in the garage, paint the shown car's body this colour"},
    OptionSpec{"--rims", "N", ParseRims, "a whole number >= 0", "in the garage, put rim N on the shown car"},
    OptionSpec{"--buy-tuning", "", SetBuyTuning, "", "in the garage, buy the changes; the price and balance are printed"},
    OptionSpec{"--garage", "", SetGarage, "", "print the shown car's tuning once the showroom steps are done"},
    OptionSpec{"--grant-money", "N", ParseGrantMoney, "a whole number >= 0",
               "add N to the balance before the main menu opens"},
    OptionSpec{"--nickname", "NAME", ParseNickname, "",
               "the name the player types on the first start's nickname screen\n"
               "(default \"Lane Rider\"; a name the screen refuses is said so)"},
    OptionSpec{"--grant-distance", "KM", ParseGrantDistance, "a number of km 0-2000000",
               "add KM to the distance driven in all before the main menu opens,\n"
               "opening the maps that need it"},
    OptionSpec{"--device-date", "DATE", ParseDeviceDate, "a date YYYY-MM-DD, optionally followed by THH:MM",
               "the device's local date (and time, default 12:00), which the\n"
               "daily tasks and reminders go by (default: the wall clock)"},
    OptionSpec{"--setting", "KEY=VALUE", ParseSetting, "a settings key (listed below) = a number",
               "change a setting on the main menu's settings screen once the menu\n"
               "is up, as a tap or a slide would (kept for later runs; may repeat)"},
    OptionSpec{"--session", "FILE", ParseSession, "",
               "play the session script FILE once the main menu is up (steps below)\n"
               "and stop when it is done"},
    OptionSpec{"--seed", "N", ParseSeed, "a whole number",
               "seed the game's random generator (default: from the wall clock);\n"
               "with --device-date the same session prints the same text"},
    OptionSpec{"--vibrator", "TIER", ParseVibrator, "waveform, onoff or legacy",
               "the phone vibrates: waveform (Android 14, amplitude control),\n"
               "onoff (Android 11, on/off motor) or legacy (Android 7.1);\n"
               "every vibration the phone is sent is printed"},
    OptionSpec{"--cpu-pressure", "L", ParseCpuPressure, "a whole number 0-10",
               "the device reports processor pressure L from the start: its\n"
               "adaptive-performance service raises every processor scaler to L\n"
               "(at most its maximum); the reflection budget is printed when it moves"},
    OptionSpec{"--trace-pso", "", SetTracePso, "",
               "a recording run for the pipeline-state traces: every catalogue car's\n"
               "parts are shown at the player's car and its headlights flicker"},
    OptionSpec{"--peers", "N", ParsePeers, "a whole number 0-8",
               "N scripted players go online with the player (Ada, Bram, Cleo,\n"
               "Dario, Edda, Finn, Gwen, Hugo): they join the player's room, or make\n"
               "\"Night Owls\" while the player is in none; in the race they\n"
               "drive beside the player and chat"},
    OptionSpec{"--peers-vote-kick", "", SetPeersVoteKick, "",
               "the scripted players start a vote to kick the player once the\n"
               "rules allow it (a minute in the room) and all vote yes"},
    OptionSpec{"--hostile-peer", "", SetHostilePeer, "",
               "one more scripted player misbehaves: markup and oversized texts\n"
               "in its name and chat, and calls only the room's master may make\n"
               "(traffic spawns, vote state, a kick, the kick list, closing and\n"
               "hiding the room) or nobody may (ownership of views nobody has,\n"
               "another's car announced); it prints which the game took"},
    OptionSpec{"--service", "HOST:PORT", ParseService, "HOST:PORT, the port 1-65535",
               "go online through the moonlane-service at HOST:PORT instead of\n"
               "the service inside the program (the scripted players too);\n"
               "frames then follow the wall clock, as with --realtime"},
    OptionSpec{"--snapshot", "FILE", ParseSnapshot, "a file name",
               "when the program stops, write a PNG of the main camera's view to FILE\n"
               "(the screen's size, drawn on the processor)"},
    OptionSpec{"--log", "LEVEL", ParseLog, "player, all or cars, or a list of them (all,cars)",
               "what is printed: player (the default) shows what the player does\n"
               "and sees, each run's summary and the game's warnings and errors;\n"
               "all adds the game's whole log and the analytics events; cars adds,\n"
               "once a second of the service's clock in an online room, where each\n"
               "car is and how fast it goes: yours and every other player's copy"},
    OptionSpec{"-v", "", SetFullLog, "", "the same as --log all"},
    OptionSpec{"--help", "", SetHelp, "", "print this text"},
};

// Help lines start in this column; a longer option name is followed by two spaces.
constexpr size_t kHelpColumn = 20;

// Names must match in full, so neither "--frame" nor "--frames=10" is found. The short "-h" has no
// row and is turned into "--help" first. The returned pointer leads into the constant table and
// stays valid for the whole run.
const OptionSpec* Find(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const OptionSpec& spec : kOptions)
    if (spec.name == name) return &spec;
  return nullptr;
}

}  // namespace

// The span refers to the constant table itself, so callers may keep it.
std::span<const OptionSpec> OptionTable() { return kOptions; }

// Joins three parts: the option lines made from the table, the names from the catalogues and
// settings, and a fixed text.
std::string HelpText() {
  std::string text =
      "Usage: moonlane [options]\n"
      "Runs Moonlane headless: boots the start scene, runs the player loop and prints what the player\n"
      "does and sees (--log all: the game's whole log too).\n"
      "\n"
      "Options:\n";
  for (const OptionSpec& spec : kOptions) {
    std::string line = "  " + std::string(spec.name);
    if (!spec.value.empty()) line += " " + std::string(spec.value);
    // Pads a short line to the help column: "  --frames N" has 12 characters and gets 8 spaces. "
    // --allowed-versions LIST" has 25, already past the column, so two spaces keep the help apart
    // from the placeholder.
    line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    // A line break inside the help is followed by 20 spaces, so continuation lines start in the
    // help column even when the first line began further right.
    for (char c : spec.help) line += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    text += line + "\n";
  }
  // The section is left out when there is no map list or it is empty, so the help can be printed
  // without the catalogue. The cars below are treated alike.
  if (auto maps = MapList::Instance(); maps && !maps->maps.empty()) {
    text += "\nMaps:\n";
    for (const auto& map : maps->maps) text += "  \"" + map.referenceName + "\"\n";
  }
  if (auto cars = PlayerCars::Instance(); cars && !cars->cars.empty()) {
    text += "\nCars:\n";
    for (const auto& car : cars->cars) text += "  \"" + car.playerCar + "\"\n";
  }
  // The keys come from the class that also parses --setting, so this list needs no upkeep here.
  text += "\nSettings keys:\n  " + SettingsScript::KnownKeys() + "\n";
  // This part is plain text that no table feeds: when a session step, its range or its default
  // changes, the lines here have to be edited by hand.
  text +=
      "\n"
      "The program stops once what the options ask is done (after --frames or --seconds at the\n"
      "latest); asked nothing, it waits in the main menu. Ctrl-C (or SIGTERM) leaves the run in\n"
      "progress as the pause menu's Main Menu would, prints its summary, saves and quits.\n"
      "Every popup the game shows is printed; a popup with a single button is pressed after 1 s,\n"
      "and with --buy the purchase's confirmation is answered \"Yes\".\n"
      "The showroom steps (--car, --buy, --select) run in that order, then the garage steps\n"
      "(--paint, --rims, --buy-tuning, --garage), before --map starts.\n"
      "\n"
      "A session script holds one step a line ('#' starts a comment):\n"
      "  car NAME, buy, select       step to a car in the showroom, buy it, select it\n"
      "  map NAME, mode NAME         the map the next start loads; a mode (OneWay, TwoWay,\n"
      "                              TimeAttack, Bomb, Freeroam or 0-4) picks the map that plays it\n"
      "  start                       start the chosen map and wait for the car (a locked\n"
      "                              map is refused with the distance still to drive, and\n"
      "                              the session ends with status 1)\n"
      "  drive [S]                   drive S seconds, or until the run ends\n"
      "  crash                       drive into the traffic ahead until the run ends in a crash\n"
      "                              (the session fails after 300 s without one)\n"
      "  camera                      press the camera button: the next view of the cycle\n"
      "  drone on|off                press the race HUD's drone button, or the drone HUD's exit\n"
      "  photo [x1|x2|x4] [jpg|png]  with the drone on, press its shutter: a photo at that size\n"
      "                              multiplier and file type (x1 jpg by default) in the data folder\n"
      "  wipers                      press the dashboard's wipers button: automatic or off\n"
      "  fly X Y Z S                 hold the drone's sticks for S seconds: X right, Y up,\n"
      "                              Z forward, each -1 to 1, in the drone's own frame\n"
      "  look YAW PITCH              turn the drone's view to that yaw and pitch (degrees,\n"
      "                              pitch -88 to 88) and wait until it gets there\n"
      "  filter NAME|off             pick the drone's photo look (Comic, Arcade, Night Glow ...)\n"
      "  intensity K, exposure EV    the camera panel's look intensity (0 to 2) and exposure\n"
      "                              (-3 to 3 EV) rows\n"
      "  clean-view on|off           the drone HUD's clean view button, or Show HUD\n"
      "  focus car|point|none        the drone HUD's focus buttons: the camera follows the car,\n"
      "                              a point, or neither\n"
      "  gyro on|off                 the drone HUD's gyroscope look (the phone has a sensor)\n"
      "  tilt-phone DEGREES          tilt the phone about its long edge (-180 to 180), hold it\n"
      "  watch-ad complete|skip|fail take the menu's Free Money offer and watch its ad to the\n"
      "                              end, skip it, or have it fail to show\n"
      "  pause, resume               the pause menu\n"
      "  respawn                     the pause menu's Respawn, then Resume (online: behind the others)\n"
      "  restart, menu               restart or leave, from the pause menu or the results panel\n"
      "  take                        on the results panel: back to the menu\n"
      "  double [complete|skip|fail] on the results panel: Double Reward, whose ad is watched\n"
      "                              to the end (the default: the reward is doubled), skipped\n"
      "                              or fails to show (nothing more is paid)\n"
      "  claim [TASK]                open the daily tasks and press Claim on a completed task\n"
      "                              (the first, or the one named as the tasks are listed)\n"
      "  traffic AMOUNT SPEED AGGR   move the menu's traffic sliders: cars, km/h and\n"
      "                              aggression 0-100 of the next runs\n"
      "  weather RAIN LIGHTNING      move the settings' weather sliders (0 to 1): in the menu, or\n"
      "                              in a race through the pause menu's options, then drive on\n"
      "  layout CONTROL DX DY S A    in the settings' touch layout editor, drag a control\n"
      "                              (Gas, Brake, Steer Left ...) by DX, DY, scale it by S\n"
      "                              and set its opacity A; the layout is kept\n"
      "  pad MOVES                   walk the menu, or the drone HUD while the drone flies,\n"
      "                              with the gamepad, one move after another: up, down, left,\n"
      "                              right, submit or cancel (the first press only shows the\n"
      "                              focus); pressing Start waits for the car; a popup's\n"
      "                              choice waits for the pad meanwhile\n"
      "  online                      switch the menu to multiplayer and open the lobby\n"
      "  region CODE                 pick a region in the lobby (eu, us, ... or auto)\n"
      "  rooms                       wait for the lobby's room list and print it\n"
      "  join NAME, create NAME      join a listed room, or make one; both wait for the race\n"
      "  chat TEXT                   write a line in the race's chat\n"
      "Every run ends with a summary block; an online one names the room and its players,\n"
      "a rainy one says how long the wipers ran and counts the lightning strikes, and each\n"
      "photo the drone took has its line.\n"
      "Online, the room's events (players joining and leaving, master switches, chat lines\n"
      "as the chat shows them, votes) are printed as they happen.\n";
  return text;
}

// `args` must not contain the program's name, since the first element is already looked up as an
// option. The first bad argument ends the parsing, and what was read before it is dropped with the
// local Options. `error` is written only on failure. --help gets no special treatment, so a bad
// option after it still gives an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionSpec* spec = Find(arg);
    if (!spec) {
      error = "unknown option " + arg + " (see --help)";
      return std::nullopt;
    }
    // Gives `value` something to point at for flags, whose parsers still expect a string.
    static const std::string kNoValue;
    const std::string* value = &kNoValue;
    if (!spec->value.empty()) {
      // The next argument is taken as the value whatever it looks like. That lets "--seed -5"
      // work, and it also means that "--map --buy" asks for a map called "--buy".
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // Moves past the value, so that the loop's own step lands on the next option. `arg` is a
      // reference to the earlier element and still names the option in the error below.
      value = &args[++i];
    }
    // For "--fps 0" the parser returns false and the line reads "--fps needs a number between 0
    // and 1000".
    if (!spec->parse(*value, options)) {
      error = arg + " needs " + std::string(spec->demand);
      return std::nullopt;
    }
  }
  return options;
}
