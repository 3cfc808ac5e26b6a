/*
 * Turns incoming reports into strikes and strikes into timed penalties, with a separate counter
 * for chat, nickname and room name. Receive picks the counter, lets Add judge the report and saves
 * the record even when the report was ignored; Add calls StartPenalty once enough strikes are
 * present. The public methods share one cached record that is loaded on first use and dropped on
 * an engine reset. Add, StartPenalty and InForce take the counter and the time as arguments and
 * touch neither the cache nor the clock.
 */
#include "community/ReceivedReports.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "community/ModerationStore.h"
#include "engine/core/Reset.h"

namespace Moderation {
namespace {

std::optional<ReceivedReports::Data>& Cached() {
  static std::optional<ReceivedReports::Data> data;
  return data;
}

const bool registered = engine::OnReset([] { Cached().reset(); });

bool Holds(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Appends without looking for duplicates, so callers check Holds first. At 2001 ids the single
// oldest one is dropped.
void Remember(std::vector<std::string>& ids, std::string_view id) {
  ids.emplace_back(id);
  if (ids.size() > static_cast<size_t>(ReceivedReports::MaxIds)) {
    ids.erase(ids.begin(), ids.end() - ReceivedReports::MaxIds);
  }
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  return a + b;
}

}  // namespace

int64_t ReceivedReports::Now() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Returns a reference into the cache, so changes made through Of are what Save writes.
ReceivedReports::Data& ReceivedReports::Loaded() {
  auto& cached = Cached();
  if (!cached) cached = ModerationStore::Load<Data>(PrefsKey);
  return *cached;
}

ReceivedReports::Counter& ReceivedReports::Of(ReportCounter counter) {
  auto& data = Loaded();
  switch (counter) {
    case ReportCounter::Nickname:
      return data.nickname;
    case ReportCounter::RoomName:
      return data.roomName;
    default:
      return data.chat;
  }
}

void ReceivedReports::Save() { ModerationStore::Save(PrefsKey, Loaded()); }

ReceivedReports::Outcome ReceivedReports::Receive(ReportCounter counter, std::string_view reporter,
                                                  std::string_view visit,
                                                  const std::vector<std::string>& roomPlayers) {
  const Outcome outcome = Add(Of(counter), reporter, visit, roomPlayers, Now());
  Save();
  return outcome;
}

bool ReceivedReports::IsPenalized(ReportCounter counter) { return InForce(Of(counter), Now()); }

int64_t ReceivedReports::PenaltyEnd(ReportCounter counter) { return Of(counter).penaltyEnd; }

bool ReceivedReports::NoticePending(ReportCounter counter) {
  const Counter& record = Of(counter);
  return !record.noticeShown && InForce(record, Now());
}

void ReceivedReports::MarkNoticeShown(ReportCounter counter) {
  Of(counter).noticeShown = true;
  Save();
}

int64_t ReceivedReports::PenaltyLength(int32_t level) {
  switch (level) {
    case 0:
      return 8 * Hour;
    case 1:
      return Day;
    case 2:
      return 3 * Day;
    default:
      return 7 * Day;
  }
}

ReceivedReports::Outcome ReceivedReports::Add(Counter& target, std::string_view reporter, std::string_view visit,
                                              const std::vector<std::string>& roomPlayers, int64_t now) {
  if (reporter.empty() || Holds(target.reporters, reporter)) return Outcome::Ignored;
  // The reporter is recorded before the checks below, so a report they ignore still uses up this
  // reporter's one report of the kind.
  Remember(target.reporters, reporter);
  // Someone who saw an earlier strike being given cannot add the next one.
  if (Holds(target.witnesses, reporter)) return Outcome::Ignored;

  const int64_t oldest = now - StrikeLifetimeDays * Day;
  // A strike exactly StrikeLifetimeDays old is kept. Expired ones must go before the visit check
  // and the count below, or they would still weigh in.
  std::erase_if(target.strikes, [oldest](const Strike& strike) { return strike.time < oldest; });
  // One visit gives at most one strike while that strike is in the list, however many players
  // report.
  const bool visitStruck = std::any_of(target.strikes.begin(), target.strikes.end(),
                                       [visit](const Strike& strike) { return strike.visit == visit; });
  if (visitStruck) return Outcome::Ignored;

  target.strikes.push_back(Strike{std::string(visit), now});
  Remember(target.witnesses, reporter);
  // With A, B and C in the room, A's report gives the strike and makes all three witnesses; later
  // reports by B or C are ignored, even from another visit.
  for (const auto& id : roomPlayers) {
    if (!id.empty() && !Holds(target.witnesses, id)) Remember(target.witnesses, id);
  }
  if (target.strikes.size() < static_cast<size_t>(StrikesToPenalty)) return Outcome::Counted;
  StartPenalty(target, now);
  return Outcome::PenaltyStarted;
}

void ReceivedReports::StartPenalty(Counter& target, int64_t now) {
  if (target.penaltyEnd > 0 && target.penaltyEnd < now) {
    // One level off per full LevelDecayDays since the last penalty ended.
    const int64_t decay = (now - target.penaltyEnd) / (LevelDecayDays * Day);
    // The division drops partial periods: 30 days after the end, 30 / 14 takes off 2 levels, so
    // level 3 becomes 1. The level does not go below 0.
    target.level = static_cast<int32_t>(std::max<int64_t>(0, target.level - decay));
  }
  const int64_t start = std::max(now, target.penaltyEnd);
  // A penalty that has not ended is lengthened: a new start would lift it until its own end.
  if (target.penaltyEnd <= now) target.penaltyStart = start;
  // With 2 hours left and level 1, the new end is the old end plus 1 day, 26 hours from now. The
  // length is taken before the level rises, so a first penalty at level 0 lasts 8 hours.
  target.penaltyEnd = SaturatingAdd(start, PenaltyLength(target.level));
  if (target.level < std::numeric_limits<int32_t>::max()) ++target.level;
  target.noticeShown = false;
  // The next penalty needs a full set of new strikes, while reporters and witnesses stay recorded.
  target.strikes.clear();
}

bool ReceivedReports::InForce(const Counter& counter, int64_t now) {
  return now >= counter.penaltyStart && now < counter.penaltyEnd;
}

}  // namespace Moderation
