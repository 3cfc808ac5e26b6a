#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/RoomListing.h"
#include "engine/ui/Text.h"

/// One line of the simple room browser.
class RoomUI : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> roomName, maxPlayers;
  /// Set in scene data; the line does not read them.
  engine::LocalizedPhrase _custom, _generated;
  engine::net::RoomListing info;

  /// Fills the line: "count / maximum" and "name | ?".
  void Check(const engine::net::RoomListing& listing);
  /// Bound to the line's button; joins nothing.
  void JoinRoom() {}
};
