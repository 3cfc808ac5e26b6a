#pragma once

#include <cstdint>

namespace Moderation {

/// Why a player reports another; sent as one byte.
enum class ReportReason : uint8_t {
  OffensiveMessage = 0,
  ChatSpam = 1,
  OffensiveNickname = 2,
  OffensiveRoomName = 3,
};

/// The penalty kinds that reports count towards.
enum class ReportCounter : int32_t {
  Chat = 0,
  Nickname = 1,
  RoomName = 2,
};

/// Which penalty a report reason counts towards.
class ReportReasons {
 public:
  /// Offensive nickname and room name count on their own; everything else counts as chat.
  static constexpr ReportCounter CounterOf(ReportReason reason) {
    switch (reason) {
      case ReportReason::OffensiveNickname:
        return ReportCounter::Nickname;
      case ReportReason::OffensiveRoomName:
        return ReportCounter::RoomName;
      default:
        return ReportCounter::Chat;
    }
  }
};

}  // namespace Moderation
