#pragma once

#include <cstdint>
#include <memory>

#include "engine/net/RoomPlayer.h"

namespace engine::net {

class NetworkView;

/// What came with a remote call or a stream: who sent it, as the service saw it, and when.
struct NetworkMessageInfo {
  /// The sending player; null when the service named nobody (or the sender is gone from the room).
  std::shared_ptr<RoomPlayer> sender;
  /// Server time at sending, int32 ms that wrap.
  int32_t sentServerTimestamp = 0;
  /// The view the message is for; null for raised events and on peers that keep no objects.
  NetworkView* view = nullptr;
  int viewId = 0;

  /// Sent by the room's master as the room sees it now: a master that just handed over is refused.
  bool FromMaster() const { return sender && sender->IsMasterClient(); }
  /// Sent by the player who controls the view the message is for; false without a view.
  bool FromController() const;
  /// Sent by this actor; false when the service named nobody.
  bool From(int actorNumber) const { return sender && sender->ActorNumber() == actorNumber; }

  /// The send time in seconds, wrapped into [0, 2^32 ms).
  double SentServerTime() const { return static_cast<uint32_t>(sentServerTimestamp) / 1000.0; }
};

}  // namespace engine::net
