#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/RoomListing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One room of the lobby's list: name, map, count, a lock for a room behind a password, join and
/// hide buttons.
class LN_UI_RoomListLine : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> RoomNameText, MapNameText, PlayerCountText;
  engine::Ref<engine::Image> LockImage;
  engine::Ref<engine::Button> JoinRoomButton, HideRoomButton;
  std::string roomName;
  /// The room asks for a password; the service checks it, the lobby never sees it.
  bool hasPassword = false;
  engine::net::RoomListing roomInfo;

  void Initialize(const std::string& name, const std::string& mapName, int currentPlayers, int maxPlayers,
                  bool passwordRequired, const engine::net::RoomListing& info);
  /// The listing says only whether there is a password ("pwd" true, or a text from an older room).
  static bool IsLocked(const engine::net::RoomListing& room);
  /// Leaves the lobby and asks to join the room.
  void Connect();

  void Start() override;

 private:
  void Join();
};
