#include "engine/net/EnetLibrary.h"

#include <cstdint>
#include <cstdlib>

#include <enet/enet.h>
#include <enet/time.h>

namespace engine::net {

bool EnetLibrary::Ready() {
  static const bool ready = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ready;
}

void EnetLibrary::SetTimeout(ENetPeer* peer, int ms) {
  const auto limit = static_cast<enet_uint32>(ms > 0 ? ms : 0);
  enet_peer_timeout(peer, 0, limit, 3 * limit);
}

uint32_t EnetLibrary::Now() { return enet_time_get(); }

void EnetLibrary::Bind(ENetPeer* peer, int connection) {
  peer->data = reinterpret_cast<void*>(static_cast<intptr_t>(connection));
}

int EnetLibrary::ConnectionOf(const ENetPeer* peer) {
  return peer ? static_cast<int>(reinterpret_cast<intptr_t>(peer->data)) : 0;
}

void EnetLibrary::Reset(ENetPeer* peer) {
  Bind(peer, 0);
  enet_peer_reset(peer);
}

bool EnetLibrary::IsSilent(const ENetPeer* peer, uint32_t heard, int ms) {
  if (peer->state != ENET_PEER_STATE_CONNECTED || ms <= 0) return false;
  // The library notes only answers to what was sent (both ends ping while idle); messages count
  // as much, so a peer streaming through a lossy link is not taken for gone.
  enet_uint32 last = peer->lastReceiveTime;
  if (last == 0 || ENET_TIME_LESS(last, heard)) last = heard;
  return ENET_TIME_DIFFERENCE(enet_time_get(), last) >= static_cast<enet_uint32>(ms);
}

}  // namespace engine::net
