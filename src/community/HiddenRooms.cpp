/*
 * Holds the hidden room names in one in-memory set, which a reset empties.
 */
#include "community/HiddenRooms.h"

#include <set>
#include <string>

#include "engine/core/Reset.h"

namespace Moderation {
namespace {

// The transparent `std::less<>` lets IsHidden search with a string_view without building a string.
std::set<std::string, std::less<>>& Names() {
  static std::set<std::string, std::less<>> names;
  return names;
}

const bool registered = engine::OnReset([] { Names().clear(); });

}  // namespace

bool HiddenRooms::IsHidden(std::string_view roomName) {
  return !roomName.empty() && Names().find(roomName) != Names().end();
}

void HiddenRooms::Hide(std::string_view roomName) {
  if (!roomName.empty()) Names().emplace(roomName);
}

}  // namespace Moderation
