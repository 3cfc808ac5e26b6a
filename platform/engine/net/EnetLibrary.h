#pragma once

namespace engine::net {

/// The socket library's one-time start; both ENet transports call it before making a host.
class EnetLibrary {
 public:
  /// Starts the library once per process (it stops at exit); false when it cannot start.
  static bool Ready();
  /// Channel of reliable messages (sequenced, resent until acknowledged).
  static constexpr unsigned char ReliableChannel = 0;
  /// Channel of unreliable messages (sequenced: a late one is dropped, never delivered out of order).
  static constexpr unsigned char UnreliableChannel = 1;
  static constexpr unsigned ChannelCount = 2;
  /// The disconnect reason a side sends when it closes on purpose; a lost link reads 0.
  static constexpr unsigned ClosedOnPurpose = 1;
};

}  // namespace engine::net
