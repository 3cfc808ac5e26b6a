#include "community/PenaltyNotice.h"

#include <string>

#include "community/ReceivedReports.h"
#include "ModerationTest.h"

namespace {

using Moderation::PenaltyNotice;
using Moderation::ReceivedReports;
using Moderation::ReportCounter;

class PenaltyNoticeTest : public test::ModerationTest {};

TEST_F(PenaltyNoticeTest, FormatTimeUsesTheCulturesShortPattern) {
  // 2024-03-05 14:07:00 UTC
  constexpr int64_t instant = 1709647620;
  EXPECT_EQ(PenaltyNotice::FormatTime(instant, "de_DE", "UTC"), "05.03.24, 14:07");
  EXPECT_EQ(PenaltyNotice::FormatTime(instant, "de_DE", "Asia/Tokyo"), "05.03.24, 23:07");
  EXPECT_FALSE(PenaltyNotice::FormatTime(instant).empty());
}

TEST_F(PenaltyNoticeTest, ContentByKind) {
  const struct {
    ReportCounter counter;
    const char* title;
    const char* text;
  } cases[] = {
      {ReportCounter::Chat, "Penalty chat title", "Penalty chat text"},
      {ReportCounter::Nickname, "Penalty nickname title", "Penalty nickname text"},
      {ReportCounter::RoomName, "Penalty room title", "Penalty room text"},
  };
  for (const auto& c : cases) {
    const auto content = PenaltyNotice::PenaltyContent(c.counter);
    EXPECT_EQ(content.title, c.title);
    EXPECT_EQ(content.description, std::string(c.text) + "\n\nPenalty ladder");
    EXPECT_EQ(content.buttons, std::vector<std::string>{"Close"});
  }
  EXPECT_EQ(PenaltyNotice::KickedContent(), (PenaltyNotice::Content{"Kicked title", "Kicked text", {"Close"}}));
}

}  // namespace
