#include "engine/net/NetworkPeer.h"

namespace engine::net {

std::shared_ptr<NetworkPeer> NetworkPeer::Create() {
  std::shared_ptr<NetworkPeer> peer(new NetworkPeer());
  peer->localPlayer_.reset(new RoomPlayer(peer, true));
  return peer;
}

void NetworkPeer::SetNickname(std::string_view nickname) { localPlayer_->nickname_ = std::string(nickname); }

bool NetworkPeer::SetPlayerProperties(RoomPlayer& player, const NetworkPropertyTable& properties) {
  // Outside a room there is nobody to tell: the change stays local and goes out on joining.
  player.customProperties_.Merge(properties);
  return true;
}

}  // namespace engine::net
