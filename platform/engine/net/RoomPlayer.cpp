/*
 * Property writes go through a weakly held peer and return false once it is gone.
 */
#include "engine/net/RoomPlayer.h"

#include "engine/net/NetworkPeer.h"

namespace engine::net {

bool RoomPlayer::SetCustomProperties(const NetworkPropertyTable& properties) {
  auto peer = peer_.lock();
  if (!peer) return false;
  return peer->SetPlayerProperties(*this, properties);
}

}  // namespace engine::net
