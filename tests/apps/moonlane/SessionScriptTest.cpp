/*
 * Hands whole scripts as strings to SessionScript::Parse and checks either the steps it returns or
 * the message it leaves. Accepted scripts are compared step by step, in script order, by kind and
 * by the value kept as text or seconds. Refused ones must return nothing and give an exact message
 * that opens with the number of the faulty line. Car, map and mode names are looked up while
 * parsing, so the expected values depend on the catalogue and map list holding names such as Camry
 * and Coast Road.
 */
#include "moonlane/SessionScript.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using Kind = SessionScript::Step::Kind;

TEST(SessionScriptTest, ReadsEveryStepWithItsValue) {
  std::string error;
  // The script mixes in a comment, a blank line, a CRLF ending, indentation, trailing spaces and a
  // quoted name, all of which must parse without changing the steps.
  auto steps = SessionScript::Parse(
      "# comment\n\ncar Camry\nbuy\nselect\r\nmap \"Coast Road\"\nmode TimeAttack\nmode 4\nstart\n"
      "  drive 12.5  \ndrive\ncrash\npause\nresume\nrestart\nmenu\ntake\ndouble\ntraffic  12 70\t10\n",
      error);
  ASSERT_TRUE(steps) << error;
  // The 19 lines give 17 steps, as the comment and the blank line yield none. The assert ends the
  // test on a wrong count, before the fixed indexes below could run out of range.
  ASSERT_EQ(steps->size(), 17u);
  EXPECT_EQ((*steps)[0].kind, Kind::Car);
  EXPECT_EQ((*steps)[0].text, "Camry");
  EXPECT_EQ((*steps)[0].line, 3);
  EXPECT_EQ((*steps)[3].text, "Coast Road");
  // A mode names the map that plays it.
  EXPECT_EQ((*steps)[4].text, "Desert Sprint");
  // A mode may be given by number as well as by name, and it too is stored as a map's name.
  EXPECT_EQ((*steps)[5].text, "Open Roads");
  EXPECT_EQ((*steps)[7].kind, Kind::Drive);
  // Exact comparison is fine here, since 12.5 has an exact binary form.
  EXPECT_EQ((*steps)[7].seconds, 12.5);
  // A bare drive is valid and is marked by negative seconds. No written duration can be mistaken
  // for it, because drive accepts only numbers above 0.
  EXPECT_LT((*steps)[8].seconds, 0);
  EXPECT_EQ((*steps)[15].kind, Kind::Double);
  EXPECT_EQ((*steps)[16].kind, Kind::Traffic);
  // Only the outer blanks are trimmed; the tab between the numbers stays in the text.
  EXPECT_EQ((*steps)[16].text, "12 70\t10");
}

TEST(SessionScriptTest, ReadsTheDroneFlightSteps) {
  std::string error;
  auto steps = SessionScript::Parse(
      "fly 0.5 -1 1 2.5\nlook -90 30\nfilter Night Glow\nfilter off\nintensity 1.5\nexposure -0.5\n"
      "clean-view on\nclean-view off\nfocus car\nfocus none\ngyro on\ntilt-phone -30\n",
      error);
  ASSERT_TRUE(steps) << error;
  const Kind kinds[] = {Kind::Fly,       Kind::Look,      Kind::Filter,    Kind::Filter, Kind::Intensity, Kind::Exposure,
                        Kind::CleanView, Kind::CleanView, Kind::Focus,     Kind::Focus,  Kind::Gyro,      Kind::TiltPhone};
  ASSERT_EQ(steps->size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ((*steps)[i].kind, kinds[i]) << i;
  // A look's name may hold spaces.
  EXPECT_EQ((*steps)[2].text, "Night Glow");
  // The four numbers are checked during parsing but kept as written: right 0.5, up -1, forward 1,
  // for 2.5 seconds.
  EXPECT_EQ((*steps)[0].text, "0.5 -1 1 2.5");
}

TEST(SessionScriptTest, ReadsTheOnlineSteps) {
  std::string error;
  auto steps = SessionScript::Parse("online\nregion eu\nrooms\njoin \"Night Owls\"\ncreate Mine\nchat hello there\n", error);
  ASSERT_TRUE(steps) << error;
  // The loop below runs to the size of the result, so a seventh step would read past the expected
  // table without this check.
  ASSERT_EQ(steps->size(), 6u);
  const std::pair<Kind, const char*> expected[] = {{Kind::Online, ""},         {Kind::Region, "eu"},
                                                   {Kind::Rooms, ""},          {Kind::Join, "Night Owls"},
                                                   {Kind::Create, "Mine"},     {Kind::Chat, "hello there"}};
  for (size_t i = 0; i < steps->size(); ++i) {
    EXPECT_EQ((*steps)[i].kind, expected[i].first) << i;
    EXPECT_EQ((*steps)[i].text, expected[i].second) << i;
  }
  // A failed parse must fill the same error string that the successful one above was given.
  EXPECT_FALSE(SessionScript::Parse("join", error));
  EXPECT_EQ(error, "line 1: join needs a name");
}

// The ad's ending and the task to claim are optional words.
TEST(SessionScriptTest, ReadsTheRewardSteps) {
  std::string error;
  auto steps = SessionScript::Parse("double\ndouble skip\nwatch-ad fail\nclaim\nclaim survive\n", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 5u);
  // An omitted word comes back as empty text, not as a filled-in default.
  const std::pair<Kind, const char*> expected[] = {{Kind::Double, ""}, {Kind::Double, "skip"}, {Kind::WatchAd, "fail"},
                                                   {Kind::Claim, ""},  {Kind::Claim, "survive"}};
  for (size_t i = 0; i < steps->size(); ++i) {
    EXPECT_EQ((*steps)[i].kind, expected[i].first) << i;
    EXPECT_EQ((*steps)[i].text, expected[i].second) << i;
  }
}

TEST(SessionScriptTest, RefusesFaultyLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"map Night Highway\nhover", "line 2: unknown step \"hover\""},
      {"car", "line 1: car needs a name"},
      {"car Bicycle", "line 1: no car \"Bicycle\" in the catalogue (see --help)"},
      {"map Moon", "line 1: no map \"Moon\" in the map list (see --help)"},
      {"mode Race", "line 1: no map plays the mode \"Race\" (OneWay, TwoWay, TimeAttack, Bomb, Freeroam or 0-4)"},
      {"mode 5", "line 1: no map plays the mode \"5\" (OneWay, TwoWay, TimeAttack, Bomb, Freeroam or 0-4)"},
      {"start", "line 1: start needs a map or mode step before it"},
      {"buy now", "line 1: buy takes no value"},
      {"mode 0\nstart\ndrive 0", "line 3: drive needs a number of seconds between 0 and 3600"},
      {"drive 10s", "line 1: drive needs a number of seconds between 0 and 3600"},
      {"drive 4000", "line 1: drive needs a number of seconds between 0 and 3600"},
      {"pad left jump", "line 1: unknown pad move \"jump\" (up, down, left, right, submit or cancel)"},
      {"layout Gas 1 2 3", "line 1: layout needs a control's name, then its move x and y, scale and opacity"},
      {"layout 1 2 3 4", "line 1: layout needs a control's name, then its move x and y, scale and opacity"},
      {"layout Gas 1 2 big 1", "line 1: layout needs a control's name, then its move x and y, scale and opacity"},
      {"traffic 20 80", "line 1: traffic needs three whole numbers: amount, speed (km/h) and aggression"},
      {"traffic 20 80 10 5", "line 1: traffic needs three whole numbers: amount, speed (km/h) and aggression"},
      {"traffic 20 fast 10", "line 1: traffic needs three whole numbers: amount, speed (km/h) and aggression"},
      {"traffic 20.5 80 10", "line 1: traffic needs three whole numbers: amount, speed (km/h) and aggression"},
      {"double twice", "line 1: double takes complete, skip or fail"},
      {"watch-ad later", "line 1: watch-ad takes complete, skip or fail"},
      {"fly", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"fly 0 0 1", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"fly 0 0 1.5 2", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"fly 0 0 1 0", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"fly 0 0 1 2 3", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"fly 0 up 1 2", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"fly nan 0 1 2", "line 1: fly needs three stick deflections from -1 to 1 (right, up, forward) and seconds up to 600"},
      {"look 90", "line 1: look needs a yaw from -360 to 360 and a pitch from -88 to 88 degrees"},
      {"look 90 89", "line 1: look needs a yaw from -360 to 360 and a pitch from -88 to 88 degrees"},
      {"look 400 0", "line 1: look needs a yaw from -360 to 360 and a pitch from -88 to 88 degrees"},
      {"filter", "line 1: filter needs a look's name, or off"},
      {"intensity 2.5", "line 1: intensity needs a number from 0 to 2"},
      {"intensity", "line 1: intensity needs a number from 0 to 2"},
      {"exposure -4", "line 1: exposure needs a number of EV from -3 to 3"},
      {"exposure bright", "line 1: exposure needs a number of EV from -3 to 3"},
      {"clean-view", "line 1: clean-view takes on or off"},
      {"clean-view yes", "line 1: clean-view takes on or off"},
      {"focus drone", "line 1: focus takes car, point or none"},
      {"gyro", "line 1: gyro takes on or off"},
      {"tilt-phone", "line 1: tilt-phone needs a number of degrees from -180 to 180"},
      {"tilt-phone 200", "line 1: tilt-phone needs a number of degrees from -180 to 180"},
  };
  for (const Case& c : cases) {
    // A fresh string for each row keeps an earlier row's message from satisfying the comparison.
    std::string error;
    EXPECT_FALSE(SessionScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
