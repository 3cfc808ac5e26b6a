#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "community/ReportReasons.h"

namespace Moderation {

/// Reports received against this player: strikes, penalty levels and penalty periods per kind,
/// kept in the plain preferences. Reports are judged on this device; nothing checks them elsewhere.
class ReceivedReports {
 public:
  static constexpr int StrikesToPenalty = 3;
  static constexpr int StrikeLifetimeDays = 5;
  static constexpr int LevelDecayDays = 14;
  static constexpr int64_t Hour = 3600;
  static constexpr int64_t Day = 86400;
  static constexpr std::string_view PrefsKey = "ReportsReceived";
  /// Longest list of reporters and of witnesses; the oldest ids go first.
  static constexpr int MaxIds = 2000;

  enum class Outcome : int32_t { Ignored = 0, Counted = 1, PenaltyStarted = 2 };

  /// One strike: the room visit it was given in and when (Unix seconds).
  struct Strike {
    std::string visit;
    int64_t time = 0;

    template <class V>
    void Fields(V& v) {
      v("visit", visit);
      v("time", time);
    }
  };

  /// The reports and penalties of one kind.
  struct Counter {
    /// Ids whose report of this kind was received; each counts once for good.
    std::vector<std::string> reporters;
    /// Ids of players present when a strike was given, and the strikes' reporters.
    std::vector<std::string> witnesses;
    /// Strikes of the last StrikeLifetimeDays.
    std::vector<Strike> strikes;
    /// Penalties given, less decay.
    int32_t level = 0;
    /// Start and end of the current or last penalty, Unix seconds; end 0 when there was none.
    int64_t penaltyStart = 0;
    int64_t penaltyEnd = 0;
    bool noticeShown = false;

    template <class V>
    void Fields(V& v) {
      v("reporters", reporters);
      v("witnesses", witnesses);
      v("strikes", strikes);
      v("level", level);
      v("penaltyStart", penaltyStart);
      v("penaltyEnd", penaltyEnd);
      v("noticeShown", noticeShown);
    }
  };

  struct Data {
    Counter chat;
    Counter nickname;
    Counter roomName;

    template <class V>
    void Fields(V& v) {
      v("chat", chat);
      v("nickname", nickname);
      v("roomName", roomName);
    }
  };

  /// The device clock as Unix seconds (UTC).
  static int64_t Now();

  /// Weighs a report of this kind against the local player, saves the record and returns the
  /// outcome. `roomPlayers`: ids of all other players present in the room.
  static Outcome Receive(ReportCounter counter, std::string_view reporter, std::string_view visit,
                         const std::vector<std::string>& roomPlayers);
  /// A penalty of this kind is in force now.
  static bool IsPenalized(ReportCounter counter);
  /// End of the current or last penalty of this kind, Unix seconds (0 when there was none).
  static int64_t PenaltyEnd(ReportCounter counter);
  /// A penalty of this kind is in force and the player has not been told yet.
  static bool NoticePending(ReportCounter counter);
  static void MarkNoticeShown(ReportCounter counter);

  /// Seconds of a penalty given at this level: 8 hours, 1 day, 3 days, then 7 days.
  static int64_t PenaltyLength(int32_t level);

  /// Adds one report to a counter at the given time (the rule behind Receive).
  static Outcome Add(Counter& target, std::string_view reporter, std::string_view visit,
                     const std::vector<std::string>& roomPlayers, int64_t now);
  /// Starts a penalty at the given time; one that has not ended yet is lengthened instead.
  static void StartPenalty(Counter& target, int64_t now);
  /// The counter's penalty covers the instant: penaltyStart <= now < penaltyEnd.
  static bool InForce(const Counter& counter, int64_t now);

 private:
  static Data& Loaded();
  static Counter& Of(ReportCounter counter);
  static void Save();
};

}  // namespace Moderation
