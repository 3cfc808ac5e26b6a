/*
 * Pins the record of sent reports, which is kept as JSON under the ReportsSent preference. An
 * entry joins the counter's number and the player's id, so the same player can be reported once
 * for each kind. The tests write through Add or straight into the preference, then ask
 * HasReported.
 */
#include "community/SentReports.h"

#include <string>

#include "engine/data/PlayerPrefs.h"
#include "ModerationTest.h"

namespace {

using Moderation::ReportCounter;
using Moderation::SentReports;

class SentReportsTest : public test::ModerationTest {};

TEST_F(SentReportsTest, EachKindIsReportedOncePerPlayer) {
  EXPECT_FALSE(SentReports::HasReported("id-a", ReportCounter::Nickname));
  SentReports::Add("id-a", ReportCounter::Nickname);
  SentReports::Add("id-a", ReportCounter::Nickname);
  SentReports::Add("", ReportCounter::Chat);
  EXPECT_TRUE(SentReports::HasReported("id-a", ReportCounter::Nickname));
  EXPECT_FALSE(SentReports::HasReported("id-a", ReportCounter::Chat));
  EXPECT_FALSE(SentReports::HasReported("", ReportCounter::Chat));
  SentReports::Add("id-a", ReportCounter::RoomName);
  // The repeated nickname report left one entry and the empty id left none.
  EXPECT_EQ(engine::PlayerPrefs::GetString("ReportsSent"), R"({"reports":["1:id-a","2:id-a"]})");

  Restart();
  EXPECT_TRUE(SentReports::HasReported("id-a", ReportCounter::RoomName)) << "flushed";
}

TEST_F(SentReportsTest, KeepsTheNewestEntries) {
  // Adds one entry more than fits, so the oldest, id-0, gives way while id-1 stays.
  for (int i = 0; i <= SentReports::MaxEntries; ++i) SentReports::Add("id-" + std::to_string(i), ReportCounter::Chat);
  EXPECT_FALSE(SentReports::HasReported("id-0", ReportCounter::Chat));
  EXPECT_TRUE(SentReports::HasReported("id-1", ReportCounter::Chat));
  EXPECT_TRUE(SentReports::HasReported("id-3000", ReportCounter::Chat));
}

TEST_F(SentReportsTest, DamagedRecordStartsEmpty) {
  // Valid JSON, but reports is a string where a list belongs.
  engine::PlayerPrefs::SetString("ReportsSent", R"({"reports":"1:id-a"})");
  EXPECT_FALSE(SentReports::HasReported("id-a", ReportCounter::Nickname));
  Fresh();
  // Here the JSON itself is cut short.
  engine::PlayerPrefs::SetString("ReportsSent", "{\"reports\":[\"1:id-a\"");
  EXPECT_FALSE(SentReports::HasReported("id-a", ReportCounter::Nickname));
  // Adding after the damage writes a whole new record, with nothing salvaged from the old text.
  SentReports::Add("id-b", ReportCounter::Chat);
  EXPECT_EQ(engine::PlayerPrefs::GetString("ReportsSent"), R"({"reports":["0:id-b"]})");
}

}  // namespace
