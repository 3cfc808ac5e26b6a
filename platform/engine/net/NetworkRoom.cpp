/*
 * Changes the local copy of the room first and then, if the weak link to its peer still resolves,
 * has the peer send the change on. With no living peer, a setter stops at the local copy.
 */
#include "engine/net/NetworkRoom.h"

#include "engine/net/NetworkPeer.h"

namespace engine::net {

std::shared_ptr<RoomPlayer> NetworkRoom::GetPlayer(int actorNumber) const {
  auto it = players_.find(actorNumber);
  return it == players_.end() ? nullptr : it->second;
}

void NetworkRoom::SetCustomProperties(const NetworkPropertyTable& properties) {
  customProperties_.Merge(properties);
  if (auto peer = peer_.lock()) peer->SendRoomProperties(*this, properties);
}

void NetworkRoom::SetIsOpen(bool open) {
  settings_.open = open;
  if (auto peer = peer_.lock()) peer->SendRoomFlags(*this);
}

void NetworkRoom::SetIsVisible(bool visible) {
  settings_.visible = visible;
  if (auto peer = peer_.lock()) peer->SendRoomFlags(*this);
}

}  // namespace engine::net
