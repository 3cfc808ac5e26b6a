/*
 * Checks how CounterOf folds report reasons into the chat, nickname and room name counters.
 */
#include "community/ReportReasons.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportReasonsTest, CounterOfGroupsChatReasons) {
  using Moderation::ReportCounter;
  using Moderation::ReportReason;
  using Moderation::ReportReasons;
  EXPECT_EQ(ReportReasons::CounterOf(ReportReason::OffensiveMessage), ReportCounter::Chat);
  EXPECT_EQ(ReportReasons::CounterOf(ReportReason::ChatSpam), ReportCounter::Chat);
  EXPECT_EQ(ReportReasons::CounterOf(ReportReason::OffensiveNickname), ReportCounter::Nickname);
  EXPECT_EQ(ReportReasons::CounterOf(ReportReason::OffensiveRoomName), ReportCounter::RoomName);
  // A value forced in by a cast must still get a counter: 200 falls back to Chat.
  EXPECT_EQ(ReportReasons::CounterOf(static_cast<ReportReason>(200)), ReportCounter::Chat);
}

}  // namespace
