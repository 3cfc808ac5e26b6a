/*
 * Checks how incoming reports become strikes, penalties and notices. Add(), StartPenalty(),
 * PenaltyLength() and InForce() work on a plain Counter and, where time matters, a time passed in,
 * so most cases run at fixed instants without storage. Receive() does the same work on the counter
 * of one kind, using the current time and the saved "ReportsReceived" record. The last two cases
 * cover that layer: separate kinds, survival of a restart and damaged text.
 */
#include "community/ReceivedReports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "ModerationTest.h"

namespace {

using Moderation::ReceivedReports;
using Moderation::ReportCounter;
using Outcome = ReceivedReports::Outcome;
using Counter = ReceivedReports::Counter;

constexpr int64_t kDay = ReceivedReports::Day;
// A fixed "now" in seconds; the other times are offsets from it, so the results do not depend on
// the clock.
constexpr int64_t kT0 = 1'700'000'000;

class ReceivedReportsTest : public test::ModerationTest {};

// One call of Add() and the outcome it must give. roomPlayers are the others present, who become
// witnesses if the report makes a strike.
struct Report {
  const char* reporter;
  const char* visit;
  int64_t at;  // seconds after kT0
  std::vector<std::string> roomPlayers;
  Outcome expected;
};

struct Scenario {
  const char* label;
  std::vector<Report> reports;
};

TEST_F(ReceivedReportsTest, ReportsBecomeStrikesAndPenalties) {
  // Three live strikes start a penalty. With reports on days 0, 3 and 6 the first strike is six
  // days old at the last report and has lapsed, so two remain and it is only counted. With reports
  // on days 0, 1 and 5 the first is exactly five days old and still counts, so the third starts
  // the penalty. A penalty clears the strikes, so "d" and "e" merely count and "f" starts the
  // next.
  const Scenario scenarios[] = {
      {"three strangers in three visits", {{"a", "v1", 0, {}, Outcome::Counted},
                                           {"b", "v2", 10, {}, Outcome::Counted},
                                           {"c", "v3", 20, {}, Outcome::PenaltyStarted}}},
      {"a reporter counts once, also in a later visit", {{"a", "v1", 0, {}, Outcome::Counted},
                                                         {"a", "v1", 1, {}, Outcome::Ignored},
                                                         {"a", "v2", 2, {}, Outcome::Ignored},
                                                         {"b", "v3", 3, {}, Outcome::Counted}}},
      {"an empty reporter is ignored", {{"", "v1", 0, {}, Outcome::Ignored}}},
      {"a witness of an earlier strike is ignored", {{"a", "v1", 0, {"w", "x"}, Outcome::Counted},
                                                     {"w", "v2", 5, {}, Outcome::Ignored},
                                                     {"x", "v3", 6, {}, Outcome::Ignored},
                                                     {"b", "v4", 7, {}, Outcome::Counted}}},
      {"one strike per visit", {{"a", "v1", 0, {}, Outcome::Counted},
                                {"b", "v1", 1, {}, Outcome::Ignored},
                                {"c", "v2", 2, {}, Outcome::Counted}}},
      {"strikes older than five days lapse", {{"a", "v1", 0, {}, Outcome::Counted},
                                              {"b", "v2", 3 * kDay, {}, Outcome::Counted},
                                              {"c", "v3", 6 * kDay, {}, Outcome::Counted}}},
      {"a strike exactly five days old still counts", {{"a", "v1", 0, {}, Outcome::Counted},
                                                       {"b", "v2", kDay, {}, Outcome::Counted},
                                                       {"c", "v3", 5 * kDay, {}, Outcome::PenaltyStarted}}},
      {"a lapsed visit can strike again", {{"a", "v1", 0, {}, Outcome::Counted},
                                           {"b", "v1", 6 * kDay, {}, Outcome::Counted}}},
      {"strikes start over after a penalty", {{"a", "v1", 0, {}, Outcome::Counted},
                                              {"b", "v2", 1, {}, Outcome::Counted},
                                              {"c", "v3", 2, {}, Outcome::PenaltyStarted},
                                              {"d", "v4", 3, {}, Outcome::Counted},
                                              {"e", "v5", 4, {}, Outcome::Counted},
                                              {"f", "v6", 5, {}, Outcome::PenaltyStarted}}},
  };
  for (const auto& scenario : scenarios) {
    // The counter carries over from report to report but not from scenario to scenario.
    Counter counter;
    int step = 0;
    for (const auto& report : scenario.reports) {
      EXPECT_EQ(ReceivedReports::Add(counter, report.reporter, report.visit, report.roomPlayers, kT0 + report.at),
                report.expected)
          << scenario.label << ", report " << step++;
    }
  }
}

TEST_F(ReceivedReportsTest, ReportersAndWitnessesAreRemembered) {
  Counter counter;
  ReceivedReports::Add(counter, "a", "v1", {"w", "a", "", "w"}, kT0);
  EXPECT_EQ(counter.reporters, (std::vector<std::string>{"a"}));
  // The reporter goes in first, then the room's players without empty or repeated ids, so {"w",
  // "a", "", "w"} reported by "a" is kept as "a", "w".
  EXPECT_EQ(counter.witnesses, (std::vector<std::string>{"a", "w"}));
  ASSERT_EQ(counter.strikes.size(), 1u);
  EXPECT_EQ(counter.strikes[0].visit, "v1");
  EXPECT_EQ(counter.strikes[0].time, kT0);

  // An ignored report still remembers its reporter for good.
  ReceivedReports::Add(counter, "w", "v2", {}, kT0);
  EXPECT_EQ(counter.reporters, (std::vector<std::string>{"a", "w"}));
}

TEST_F(ReceivedReportsTest, IdListsKeepTheNewest) {
  Counter counter;
  // Five more reporters than the list holds. They share one visit, so only the first makes a
  // strike, yet all are remembered until the oldest, r0 to r4, fall off the front.
  for (int i = 0; i < ReceivedReports::MaxIds + 5; ++i) {
    ReceivedReports::Add(counter, "r" + std::to_string(i), "same visit", {}, kT0);
  }
  ASSERT_EQ(counter.reporters.size(), static_cast<size_t>(ReceivedReports::MaxIds));
  EXPECT_EQ(counter.reporters.front(), "r5");
  EXPECT_EQ(counter.reporters.back(), "r2004");

  std::vector<std::string> crowd;
  for (int i = 0; i < 2100; ++i) crowd.push_back("p" + std::to_string(i));
  // A new visit makes a new strike, so the whole crowd is recorded at once. One call can overfill
  // the list, which again keeps its newest end.
  ReceivedReports::Add(counter, "new", "other visit", crowd, kT0);
  ASSERT_EQ(counter.witnesses.size(), static_cast<size_t>(ReceivedReports::MaxIds));
  EXPECT_EQ(counter.witnesses.back(), "p2099");
}

TEST_F(ReceivedReportsTest, PenaltyLengthClimbsTheLadder) {
  const struct {
    int32_t level;
    int64_t seconds;
  } cases[] = {{0, 28800}, {1, 86400}, {2, 259200}, {3, 604800}, {4, 604800}, {100, 604800}, {-1, 604800}};
  for (const auto& c : cases) EXPECT_EQ(ReceivedReports::PenaltyLength(c.level), c.seconds) << c.level;
}

// The state before StartPenalty() and what it must leave behind.
struct PenaltyCase {
  const char* label;
  int32_t level;
  int64_t lastEnd;  // relative to kT0; 0: none
  // An absolute time, unlike lastEnd and lastStart, which are relative to kT0.
  int64_t expectedStart;
  int64_t expectedLength;  // counted from max(now, last end)
  int32_t expectedLevel;
  int64_t lastStart = 0;  // relative to kT0
};

TEST_F(ReceivedReportsTest, StartPenaltyDecaysAndQueues) {
  // Each full 14 days since the last penalty ended take one level off, never below zero; the
  // penalty then uses the reduced level and raises it by one. At level 2 after 14 days the level
  // drops to 1, which gives 86400 seconds and leaves level 2. After 28 days it drops to 0, giving
  // 28800 and level 1. If the last penalty has not ended, its start stays and the new length is
  // added to its end.
  const PenaltyCase cases[] = {
      {"first penalty", 0, 0, kT0, 28800, 1},
      {"second right after the first", 1, -1, kT0, 86400, 2},
      {"13 days after: no decay", 2, -13 * kDay, kT0, 259200, 3},
      {"14 days after: one level", 2, -14 * kDay, kT0, 86400, 2},
      {"28 days after: two levels", 2, -28 * kDay, kT0, 28800, 1},
      {"decay stops at zero", 1, -100 * kDay, kT0, 28800, 1},
      {"high levels stay at a week", 5, -1, kT0, 604800, 6},
      {"while one runs, the next follows it", 1, kDay, kT0 - kDay, 86400, 2, -kDay},
      {"one still to come is lengthened too", 1, 2 * kDay, kT0 + kDay, 86400, 2, kDay},
  };
  for (const auto& c : cases) {
    Counter counter;
    counter.level = c.level;
    // Zero in both fields stands for a counter that never had a penalty.
    counter.penaltyStart = c.lastEnd == 0 ? 0 : kT0 + c.lastStart;
    counter.penaltyEnd = c.lastEnd == 0 ? 0 : kT0 + c.lastEnd;
    // Starts as already shown and with strikes present, so the checks below prove that a new
    // penalty resets both.
    counter.noticeShown = true;
    counter.strikes = {{"v1", kT0}, {"v2", kT0}};
    ReceivedReports::StartPenalty(counter, kT0);
    EXPECT_EQ(counter.penaltyStart, c.expectedStart) << c.label;
    // Counted from the later of now and the old end: with an end one day ahead, a further 86400
    // seconds end two days ahead.
    EXPECT_EQ(counter.penaltyEnd - std::max(kT0, kT0 + c.lastEnd), c.expectedLength) << c.label;
    EXPECT_EQ(counter.level, c.expectedLevel) << c.label;
    EXPECT_FALSE(counter.noticeShown) << c.label;
    EXPECT_TRUE(counter.strikes.empty()) << c.label;
  }
}

TEST_F(ReceivedReportsTest, APenaltyGivenWhileOneRunsKeepsThePlayerPenalized) {
  Counter counter;
  const char* reporters[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) {
    const std::string visit = "v" + std::to_string(i);
    // One report an hour, each from a new person in a new visit, so the third (2 h) and the sixth
    // (5 h) start penalties.
    ReceivedReports::Add(counter, reporters[i], visit, {}, kT0 + i * ReceivedReports::Hour);
  }
  // The first penalty runs from 2 h for 8 h; the second, given at 5 h, adds a day after it.
  EXPECT_EQ(counter.penaltyStart, kT0 + 2 * ReceivedReports::Hour);
  EXPECT_EQ(counter.penaltyEnd, kT0 + 10 * ReceivedReports::Hour + kDay);
  // 10 h is where the first penalty would have ended, so it checks that there is no gap. 33 h is
  // in the last hour before the joint end at 34 h.
  for (int64_t hour : {5, 9, 10, 33}) {
    EXPECT_TRUE(ReceivedReports::InForce(counter, kT0 + hour * ReceivedReports::Hour)) << hour << " h";
  }
  EXPECT_FALSE(ReceivedReports::InForce(counter, counter.penaltyEnd));
}

TEST_F(ReceivedReportsTest, TamperedRecordsDoNotOverflow) {
  Counter counter;
  counter.level = INT32_MAX;
  // Only ten seconds are left before the type's limit, so adding a penalty has to stop at the
  // maximum. Wrapping to a negative end would lift the penalty, and the level must likewise stay
  // at its maximum.
  counter.penaltyEnd = INT64_MAX - 10;
  ReceivedReports::StartPenalty(counter, kT0);
  EXPECT_EQ(counter.penaltyEnd, INT64_MAX);
  EXPECT_EQ(counter.level, INT32_MAX);
}

// The start belongs to the penalty and the end does not, so one of 100 seconds covers offsets 0 to
// 99.
TEST_F(ReceivedReportsTest, InForceFromStartUntilBeforeEnd) {
  Counter counter;
  EXPECT_FALSE(ReceivedReports::InForce(counter, kT0)) << "never penalised";
  counter.penaltyStart = kT0;
  counter.penaltyEnd = kT0 + 100;
  EXPECT_FALSE(ReceivedReports::InForce(counter, kT0 - 1));
  EXPECT_TRUE(ReceivedReports::InForce(counter, kT0));
  EXPECT_TRUE(ReceivedReports::InForce(counter, kT0 + 99));
  EXPECT_FALSE(ReceivedReports::InForce(counter, kT0 + 100));
}

TEST_F(ReceivedReportsTest, ReceiveSavesEachKindOnItsOwn) {
  for (const char* reporter : {"a", "b", "c"}) {
    ReceivedReports::Receive(ReportCounter::RoomName, reporter, std::string("visit ") + reporter, {});
  }
  EXPECT_TRUE(ReceivedReports::IsPenalized(ReportCounter::RoomName));
  EXPECT_FALSE(ReceivedReports::IsPenalized(ReportCounter::Chat));
  EXPECT_FALSE(ReceivedReports::IsPenalized(ReportCounter::Nickname));
  EXPECT_TRUE(ReceivedReports::NoticePending(ReportCounter::RoomName));
  EXPECT_FALSE(ReceivedReports::NoticePending(ReportCounter::Chat));
  const int64_t end = ReceivedReports::PenaltyEnd(ReportCounter::RoomName);
  // Receive() reads the clock itself, a little before Now() is read here, hence the tolerance of
  // five seconds.
  EXPECT_NEAR(static_cast<double>(end - ReceivedReports::Now()), 28800.0, 5.0);
  // "a" has already reported the room name, but the chat counter has its own list of reporters.
  EXPECT_EQ(ReceivedReports::Receive(ReportCounter::Chat, "a", "v", {}), Outcome::Counted)
      << "kinds count apart";

  Restart();
  EXPECT_TRUE(ReceivedReports::IsPenalized(ReportCounter::RoomName)) << "flushed";
  EXPECT_EQ(ReceivedReports::PenaltyEnd(ReportCounter::RoomName), end);
  // The visit is new, so the refusal can only come from the saved list of reporters.
  EXPECT_EQ(ReceivedReports::Receive(ReportCounter::Chat, "a", "v2", {}), Outcome::Ignored);

  ReceivedReports::MarkNoticeShown(ReportCounter::RoomName);
  EXPECT_FALSE(ReceivedReports::NoticePending(ReportCounter::RoomName));
  // The mark has to be saved as well, or the notice would return in the next session.
  Restart();
  EXPECT_FALSE(ReceivedReports::NoticePending(ReportCounter::RoomName));
}

TEST_F(ReceivedReportsTest, StoredRecordReadsByFieldName) {
  // The record has no "chat" part and no "witnesses" list; absent fields read as zero or empty.
  engine::PlayerPrefs::SetString(
      "ReportsReceived",
      R"({"nickname":{"reporters":["a"],"strikes":[{"visit":"v1","time":5}],"level":2,)"
      R"("penaltyStart":10,"penaltyEnd":20,"noticeShown":true}})");
  EXPECT_EQ(ReceivedReports::PenaltyEnd(ReportCounter::Nickname), 20);
  EXPECT_EQ(ReceivedReports::PenaltyEnd(ReportCounter::Chat), 0);
  // The report is ignored because "a" is listed, yet the record is written back in full, which the
  // text below relies on.
  EXPECT_EQ(ReceivedReports::Receive(ReportCounter::Nickname, "a", "v9", {}), Outcome::Ignored);
  const std::string written = engine::PlayerPrefs::GetString("ReportsReceived");
  const std::string chat =
      R"({"chat":{"reporters":[],"witnesses":[],"strikes":[],"level":0,"penaltyStart":0,"penaltyEnd":0,)"
      R"("noticeShown":false},"nickname":{"reporters":["a"],"witnesses":[],"strikes":[{"visit":"v1","time":5}],)";
  // Only the beginning is compared, up to the nickname strikes. The very old strike at time 5 is
  // still there, since an ignored report does not clear lapsed strikes.
  EXPECT_EQ(written.substr(0, chat.size()), chat) << "missing lists are written empty";

  // The first is not complete JSON; the other two are valid but not an object. Each has to read as
  // an empty record that accepts reports again, so a damaged setting cannot block the counting.
  for (const char* damaged : {"{", "null", "[]"}) {
    Fresh();
    engine::PlayerPrefs::SetString("ReportsReceived", damaged);
    EXPECT_EQ(ReceivedReports::PenaltyEnd(ReportCounter::Nickname), 0) << damaged;
    EXPECT_EQ(ReceivedReports::Receive(ReportCounter::Nickname, "a", "v", {}), Outcome::Counted) << damaged;
  }
}

}  // namespace
