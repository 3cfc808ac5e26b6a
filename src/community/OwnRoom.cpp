/*
 * Remembers the name of the room created here last and tells whether a player created a room. The
 * name is cleared by a reset; the creator is read from the room's own property.
 */
#include "community/OwnRoom.h"

#include "community/PlayerId.h"
#include "engine/core/Reset.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"

namespace Moderation {
namespace {

std::string& Created() {
  static std::string name;
  return name;
}

const bool registered = engine::OnReset([] { Created().clear(); });

}  // namespace

const std::string& OwnRoom::CreatedName() { return Created(); }
void OwnRoom::SetCreatedName(std::string name) { Created() = std::move(name); }

bool OwnRoom::IsCreator(const engine::net::RoomPlayer* player) {
  return IsCreator(engine::net::NetworkClient::CurrentRoom().get(), player);
}

bool OwnRoom::IsCreator(const engine::net::NetworkRoom* room, const engine::net::RoomPlayer* player) {
  if (!room || !player) return false;
  auto id = PlayerId::Of(player);
  // An empty id is refused, so it cannot match an empty creator property.
  if (!id || id->empty()) return false;
  const std::string* creator = room->CustomProperties().GetString(CreatorProperty);
  return creator && *creator == *id;
}

}  // namespace Moderation
