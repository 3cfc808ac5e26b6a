#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/RoomListing.h"

/// A simple room browser: rebuilds its lines on every room list update, open rooms first.
class RoomList : public engine::net::NetworkCallbacksBehaviour {
 public:
  engine::Ref<engine::GameObject> _noRoomsText;
  engine::Ref<engine::Transform> _roomsContent;
  /// A line; its root carries a RoomUI.
  engine::PrefabRef _roomTemplate;
  /// Listed rooms by name, in the order they were first listed.
  std::vector<std::pair<std::string, engine::net::RoomListing>> _cachedRoomList;
  std::map<std::string, engine::Ref<engine::GameObject>> _roomListEntries;

  void OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) override;
  void OnDisable() override;

 private:
  void DestroyLines();
};
