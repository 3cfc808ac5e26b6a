/*
 * Draws large numbers of plate serials and passes them to checkers that state the accepted layout
 * and refused combinations of each country. The checkers mostly restate the rules on their own
 * instead of calling the generator's, so a mistake in the generator does not hide itself. Other
 * tests feed the refusal functions with cases on both sides of an edge, pin the exact output for a
 * fixed seed, and compare the shares of letters and digits with their targets. Seeded generators
 * make those draws repeatable; the calls without a generator are tested only for variety, coverage
 * and unknown types.
 */
#include "account/PlateGenerators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/math/RandomGenerator.h"
#include "support/EngineTest.h"

namespace {

class PlateGeneratorsTest : public test::EngineTest {};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
// std::stoi throws when the text does not start with a number, so the checkers confirm the digits
// before calling this.
int Number(std::string_view digits) { return std::stoi(std::string(digits)); }

constexpr std::string_view kLettersRu = "ABEKMHOPCTYX";

// "A 042 BC" with Russian letters and none of the refused combinations.
::testing::AssertionResult IsRussianSerial(const std::string& s) {
  // The size is tested first because the later conditions index fixed positions and would
  // otherwise read past a short string.
  if (s.size() != 8 || s[1] != ' ' || s[5] != ' ') return ::testing::AssertionFailure() << s << ": layout";
  for (std::size_t i : {0u, 6u, 7u}) {
    if (!In(kLettersRu, s[i])) return ::testing::AssertionFailure() << s << ": letter";
  }
  if (!std::all_of(s.begin() + 2, s.begin() + 5, IsDigit)) return ::testing::AssertionFailure() << s << ": digits";
  // The letters are gathered from both sides of the number: "T 784 MA" gives the series "TMA".
  std::string series{s[0], s[6], s[7]};
  int number = Number(s.substr(2, 3));
  if (series == "XEP" || number == 0 || number == 666) return ::testing::AssertionFailure() << s << ": banned";
  bool sameLetters = s[0] == s[6] && s[6] == s[7];
  // Zero has been refused above, so this means 1 to 9 and 111, 222 up to 999. It matters only with
  // three equal letters: "A 111 AA" is refused, "A 111 AB" passes.
  bool premium = number <= 9 || number % 111 == 0;
  if (sameLetters && premium) return ::testing::AssertionFailure() << s << ": premium";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsUsSerial(const std::string& s) {
  if (s.size() != 6 || !std::all_of(s.begin(), s.begin() + 3, IsUpper) ||
      !std::all_of(s.begin() + 3, s.end(), IsDigit)) {
    return ::testing::AssertionFailure() << s << ": layout";
  }
  int number = Number(s.substr(3));
  // Refuses 0 to 10 and the round tens below 100. "ABC090" fails because 90 divides by 10, while
  // "ABC100" passes because it is not below 100.
  if (number <= 10 || (number < 100 && number % 10 == 0) || number == 666 || number == 911) {
    return ::testing::AssertionFailure() << s << ": number";
  }
  static const std::set<std::string> banned = {"ASS", "KKK", "SEX", "XXX", "GOD", "FRT", "DOO"};
  if (banned.count(s.substr(0, 3))) return ::testing::AssertionFailure() << s << ": group";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsEuSerial(const std::string& s) {
  if (s.size() != 9 || s[2] != ' ' || s[6] != ' ' || !IsUpper(s[0]) || !IsUpper(s[1]) || !IsUpper(s[7]) ||
      !IsUpper(s[8]) || !std::all_of(s.begin() + 3, s.begin() + 6, IsDigit)) {
    return ::testing::AssertionFailure() << s << ": layout";
  }
  int number = Number(s.substr(3, 3));
  // The low and round numbers follow the same pattern as the American check, with a different set
  // of single numbers added.
  if (number <= 10 || (number < 100 && number % 10 == 0) || number == 18 || number == 88 || number == 666) {
    return ::testing::AssertionFailure() << s << ": number";
  }
  static const std::set<std::string> banned = {"ARSE", "NAZI", "HITL", "NEGR", "SDSS", "WANK"};
  // Joins the letter pairs across the digits, so "FW 144 SC" is looked up as "FWSC".
  if (banned.count(s.substr(0, 2) + s.substr(7, 2))) return ::testing::AssertionFailure() << s << ": group";
  return ::testing::AssertionSuccess();
}

bool IsCnCharacter(char c) { return IsDigit(c) || In(PlateGenerators::LettersCn, c); }

// "A 12B45": letter, space, five characters, never all equal and never a forbidden group.
::testing::AssertionResult IsChineseSerial(const std::string& s) {
  if (s.size() != 7 || s[1] != ' ' || !In(PlateGenerators::LettersCn, s[0]) ||
      !std::all_of(s.begin() + 2, s.end(), IsCnCharacter)) {
    return ::testing::AssertionFailure() << s << ": layout";
  }
  std::string serial = s.substr(2);
  if (std::count(serial.begin(), serial.end(), serial[0]) == 5) return ::testing::AssertionFailure() << s << ": equal";
  // Two letters among the five characters are still accepted; a third is not.
  if (std::count_if(serial.begin(), serial.end(), IsUpper) > 2) return ::testing::AssertionFailure() << s << ": letters";
  // The space is dropped so that a group reaching from the plate letter into the serial is found:
  // "S B1234" becomes "SB1234".
  std::string joined = s.substr(0, 1) + serial;
  for (std::string_view part : {"64", "38", "SB", "TMD", "444"}) {
    if (joined.find(part) != std::string::npos) return ::testing::AssertionFailure() << s << ": forbidden";
  }
  return ::testing::AssertionSuccess();
}

// Builds a checker for one energy letter, captured by value so that it stays valid after this call
// returns. The expected form is "X D46003": plate letter, space, energy letter, one digit or
// letter, then four digits.
std::function<::testing::AssertionResult(const std::string&)> NewEnergy(char energy) {
  return [energy](const std::string& s) -> ::testing::AssertionResult {
    if (s.size() != 8 || s[1] != ' ' || s[2] != energy || !In(PlateGenerators::LettersCn, s[0]) ||
        !IsCnCharacter(s[3]) || !std::all_of(s.begin() + 4, s.end(), IsDigit)) {
      return ::testing::AssertionFailure() << s << ": layout";
    }
    // The equality rule looks only at the five characters after the energy letter, so "D11111" is
    // refused for its five ones. The forbidden groups below are searched in the joined text with
    // the energy letter included.
    std::string tail = s.substr(3);
    if (std::count(tail.begin(), tail.end(), tail[0]) == 5) return ::testing::AssertionFailure() << s << ": equal";
    if (PlateGenerators::IsForbiddenCn(s.substr(0, 1) + s.substr(2))) {
      return ::testing::AssertionFailure() << s << ": forbidden";
    }
    return ::testing::AssertionSuccess();
  };
}

TEST_F(PlateGeneratorsTest, TablesHaveTheirSizesAndKnownEntries) {
  EXPECT_EQ(std::count_if(PlateGenerators::RegionCodes.begin(), PlateGenerators::RegionCodes.end(),
                          [](std::string_view code) { return code.size() == 2; }),
            99);
  // A set drops repeated entries, so this counts distinct codes and not just the length of the
  // table.
  EXPECT_EQ(std::set<std::string_view>(PlateGenerators::RegionCodes.begin(), PlateGenerators::RegionCodes.end()).size(),
            168u);
  EXPECT_EQ(PlateGenerators::RegionCodes.front(), "01");
  EXPECT_EQ(PlateGenerators::RegionCodes.back(), "94");
  EXPECT_EQ(PlateGenerators::ProvincesCn.front(), "京");
  EXPECT_EQ(PlateGenerators::ProvincesCn.back(), "新");
  EXPECT_EQ(PlateGenerators::LettersCn.size(), 24u);
}

TEST_F(PlateGeneratorsTest, EveryTypeGivesOnlyAcceptedSerials) {
  struct Case {
    const char* type;
    std::function<::testing::AssertionResult(const std::string&)> check;
  };
  const std::vector<Case> cases = {
      {"rus2", IsRussianSerial}, {"rus3", IsRussianSerial}, {"rusj2", IsRussianSerial},
      {"rusj3", IsRussianSerial}, {"us1", IsUsSerial},       {"eu1", IsEuSerial},
      {"cn1", IsChineseSerial},  {"cn2", NewEnergy('D')},   {"cn3", NewEnergy('F')},
  };
  for (const Case& c : cases) {
    // Each type starts from the same seed, so a failure comes back on the next run and does not
    // depend on the types before it.
    engine::RandomGenerator random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i) {
      std::string serial = PlateGenerators::Generate(c.type, random);
      // Stops at the first bad serial instead of reporting thousands of failures from one broken
      // rule.
      ASSERT_TRUE(c.check(serial)) << c.type;
      seen.insert(serial);
    }
    EXPECT_GT(seen.size(), 15000u) << c.type << " draws should rarely repeat";
  }
}

TEST_F(PlateGeneratorsTest, RussianBansAndPremiumSetsAtTheirEdges) {
  struct Case {
    const char* series;
    int number;
    bool refused;
  };
  // Cases come in pairs around an edge. With equal letters 9 is refused and 10 is not; 999 is 9 x
  // 111 and refused, while 990 leaves a remainder of 102 and passes.
  const Case cases[] = {
      {"XEP", 42, true},  {"XEX", 42, false}, {"ABC", 0, true},   {"ABC", 1, false},
      {"ABC", 666, true}, {"ABC", 665, false}, {"ABC", 667, false},
      {"AAA", 1, true},   {"AAA", 9, true},    {"AAA", 10, false},  // 1 to 9 with equal letters
      {"AAA", 111, true}, {"AAA", 999, true},  {"AAA", 112, false}, {"AAA", 990, false},
      {"AAB", 9, false},  {"BAA", 111, false}, {"ABA", 5, false},  // the letters must all be equal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlateGenerators::IsRefusedRussian(c.series, c.number), c.refused) << c.series << " " << c.number;
  }
}

TEST_F(PlateGeneratorsTest, NewEnergySetsLeaveTheEnergyLetterOut) {
  struct Case {
    const char* serial;
    bool refused;
  };
  // "DDDDDD" is refused for the five letters after the first, while "DD1111" passes because its
  // last five, "D1111", are not all equal. "D12644" contains the group "64".
  const Case cases[] = {
      {"D11111", true},  {"F77777", true},  {"DDDDDD", true},
      {"D11112", false}, {"DD1111", false}, {"D1D111", false},
      {"F12345", false}, {"D12644", true},  // a forbidden group after the energy letter
  };
  for (const auto& c : cases) EXPECT_EQ(PlateGenerators::IsRefusedChineseNewEnergy('A', c.serial), c.refused) << c.serial;
  // "S" joined with "B12345" begins with "SB", a group that neither part contains alone.
  EXPECT_TRUE(PlateGenerators::IsRefusedChineseNewEnergy('S', "B12345")) << "the plate letter counts in a group";
}

TEST_F(PlateGeneratorsTest, UnknownTypesGiveEmptyText) {
  engine::RandomGenerator random(1);
  // Types must match exactly, so wrong case, a shortened name or a leading space gives empty text
  // instead of a near match.
  for (const char* type : {"", "RUS2", "rus", "us2", "cn4", " eu1"}) {
    EXPECT_EQ(PlateGenerators::Generate(type, random), "") << type;
    EXPECT_EQ(PlateGenerators::Generate(type), "") << type;
  }
}

TEST_F(PlateGeneratorsTest, SameSeedGivesTheSameSerials) {
  // Pins the order of the draws: stored spins and the server's answers depend on it.
  struct Case {
    const char* type;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"rus2", "T 784 MA"}, {"us1", "FWU956"},    {"eu1", "FW 144 SC"},
      {"cn1", "X 44600"},   {"cn2", "X D46003"}, {"cn3", "X F46003"},
  };
  for (const Case& c : cases) {
    // A new generator for each case keeps the expected texts independent of their order in the
    // list. The "cn2" and "cn3" results differ only in the energy letter, as both make the same
    // draws.
    engine::RandomGenerator random(2024);
    EXPECT_EQ(PlateGenerators::Generate(c.type, random), c.expected) << c.type;
  }
}

TEST_F(PlateGeneratorsTest, FreshGeneratorsDiffer) {
  std::set<std::string> serials;
  for (int i = 0; i < 50; ++i) serials.insert(PlateGenerators::GenerateEU());
  // Generators that all started from one seed would leave a single serial in the set; the margin
  // allows for a few chance repeats.
  EXPECT_GT(serials.size(), 45u);
}

TEST_F(PlateGeneratorsTest, ChineseSerialsMixDigitsAndLettersInTheirShares) {
  engine::RandomGenerator random(11);
  // Indexed by the number of letters in a serial, which is 0, 1 or 2 under the limit that
  // IsChineseSerial also checks.
  int byLetters[3] = {0, 0, 0};
  int secondIsLetter = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    // Dropping the first two characters removes the plate letter and the space, which would
    // otherwise add one to the letter count.
    std::string serial = PlateGenerators::GenerateChinese(random).substr(2);
    ++byLetters[std::count_if(serial.begin(), serial.end(), IsUpper)];
    // In "X D46003" index 3 is the character after the energy letter, the one place behind it
    // where a letter may stand.
    if (IsUpper(PlateGenerators::GenerateChineseNewEnergy('D', random)[3])) ++secondIsLetter;
  }
  // The tolerance leaves room for chance: 0.6 of 20,000 draws is 12,000, and 11,400 to 12,600 is
  // accepted.
  EXPECT_NEAR(byLetters[0] / double(draws), 0.6, 0.03);
  EXPECT_NEAR(byLetters[1] / double(draws), 0.3, 0.03);
  EXPECT_NEAR(byLetters[2] / double(draws), 0.1, 0.02);
  EXPECT_NEAR(secondIsLetter / double(draws), 0.3, 0.03);
}

TEST_F(PlateGeneratorsTest, ForbiddenGroupsAreFoundAnywhere) {
  EXPECT_TRUE(PlateGenerators::IsForbiddenCn("SB1234"));   // plate letter S, serial starting with B
  EXPECT_TRUE(PlateGenerators::IsForbiddenCn("A12644"));
  EXPECT_TRUE(PlateGenerators::IsForbiddenCn("AD0038"));
  // The text is searched as given: "S" and "B" are not neighbours here, and the lower-case "sb"
  // below does not match the capital group.
  EXPECT_FALSE(PlateGenerators::IsForbiddenCn("S 1B34"));
  EXPECT_FALSE(PlateGenerators::IsForbiddenCn("sb"));
}

TEST_F(PlateGeneratorsTest, RandomRegionAndProvinceComeFromTheTables) {
  std::set<std::string> regions;
  std::set<std::string> provinces;
  // 3,000 draws average about 18 for each of the 168 region codes, enough for the sets to fill
  // completely. A table entry that could never be drawn would leave its set one short.
  for (int i = 0; i < 3000; ++i) {
    regions.insert(PlateGenerators::RandomRegionRu());
    provinces.insert(PlateGenerators::RandomProvinceCn());
  }
  EXPECT_EQ(regions.size(), PlateGenerators::RegionCodes.size());
  EXPECT_EQ(provinces.size(), PlateGenerators::ProvincesCn.size());
}

}  // namespace
