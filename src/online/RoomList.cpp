/*
 * Keeps a cache of joinable rooms and rebuilds the rows from it on each update. Updates are merged
 * into the cache, so a room that an update doesn't mention keeps its row. Disabling the list drops
 * both rows and cache.
 */
#include "online/RoomList.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "online/RoomUI.h"

void RoomList::DestroyLines() {
  for (auto& [name, line] : _roomListEntries)
    if (line) engine::Object::Destroy(line.get());
  _roomListEntries.clear();
}

void RoomList::OnDisable() {
  DestroyLines();
  _cachedRoomList.clear();
  NetworkCallbacksBehaviour::OnDisable();
}

void RoomList::OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) {
  DestroyLines();
  for (const auto& room : rooms) {
    auto it = std::find_if(_cachedRoomList.begin(), _cachedRoomList.end(),
                           [&](const auto& entry) { return entry.first == room.name; });
    const bool keep = room.open && room.visible && !room.removed;
    // A closed, hidden or removed room leaves the cache; if it was not there, nothing happens.
    if (!keep) {
      if (it != _cachedRoomList.end()) _cachedRoomList.erase(it);
    } else if (it != _cachedRoomList.end()) {
      it->second = room;
    } else {
      _cachedRoomList.emplace_back(room.name, room);
    }
  }
  // Sorted as a copy, so the cache keeps its arrival order. Full rooms go last and the rest stay
  // in order: 5/5, 2/5, 1/5 becomes 2/5, 1/5, 5/5.
  auto ordered = _cachedRoomList;
  std::stable_partition(ordered.begin(), ordered.end(), [](const auto& entry) {
    return entry.second.playerCount != entry.second.maxPlayers;
  });
  for (const auto& [name, listing] : ordered) {
    if (!_roomTemplate || !*_roomTemplate) break;
    engine::GameObject* line = engine::Instantiate(*_roomTemplate, _roomsContent.get());
    if (!line) continue;
    line->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* ui = line->GetComponent<RoomUI>()) ui->Check(listing);
    if (listing.playerCount == listing.maxPlayers)
      if (auto* button = line->GetComponentInChildren<engine::Button>(true)) button->SetInteractable(false);
    // The cache holds one entry per name, so no row overwrites another and DestroyLines can reach
    // them all.
    _roomListEntries[name] = engine::Ref<engine::GameObject>(line);
  }
  if (_noRoomsText) _noRoomsText->SetActive(_roomListEntries.empty());
}
