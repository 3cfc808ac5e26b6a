/*
 * Pins the arithmetic of a vote and the reading and extending of a stored kick list through plain
 * function calls, with no room or running game.
 */
#include "community/VoteKickRules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::net::NetworkPropertyValue;
using Moderation::VoteKickRules;
using List = std::vector<std::string>;

TEST(VoteKickRulesTest, PassesOnlyWithAStrictMajority) {
  const struct {
    // Passes reads the count as yes votes, CannotPass as no votes. With 5 eligible, 2 yes are not
    // above half, and 2 no still leave 3 possible yes; with 4 eligible, 2 no leave only 2, so the
    // vote is lost. The INT32_MAX row rules out doubling a count in 32 bits.
    int votes, eligible;
    bool passes, cannotPass;
  } cases[] = {
      {0, 0, false, true},  {0, 2, false, false}, {1, 2, false, true},  {2, 2, true, true},
      {1, 3, false, false}, {2, 3, true, true},   {2, 4, false, true},  {3, 4, true, true},
      {4, 9, false, false}, {5, 9, true, true},   {2, 5, false, false}, {3, 5, true, true},
      {1, 1, true, true},   {INT32_MAX, INT32_MAX, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VoteKickRules::Passes(c.votes, c.eligible), c.passes) << c.votes << " of " << c.eligible;
    EXPECT_EQ(VoteKickRules::CannotPass(c.votes, c.eligible), c.cannotPass) << c.votes << " of " << c.eligible;
  }
}

TEST(VoteKickRulesTest, KickListContainsAndWith) {
  const NetworkPropertyValue list = List{"a", "b"};
  const NetworkPropertyValue number = int32_t{3};
  const NetworkPropertyValue text = std::string("a");
  const struct {
    const char* label;
    // Null stands for a property with no value; like a value of another type, it is treated as an
    // empty list, so adding an id starts a new one.
    const NetworkPropertyValue* kicked;
    const char* id;
    bool contains;
    List with;
  } cases[] = {
      {"listed", &list, "a", true, List{"a", "b"}},
      {"not listed", &list, "c", false, List{"a", "b", "c"}},
      {"empty id", &list, "", false, List{"a", "b"}},
      {"no value", nullptr, "a", false, List{"a"}},
      {"no value, empty id", nullptr, "", false, List{}},
      {"a number", &number, "a", false, List{"a"}},
      {"a lone string", &text, "a", false, List{"a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VoteKickRules::Contains(c.kicked, c.id), c.contains) << c.label;
    EXPECT_EQ(VoteKickRules::With(c.kicked, c.id), c.with) << c.label;
  }
}

}  // namespace
