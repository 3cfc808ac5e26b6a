#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class LN_UI_PlayerNameTag;

/// The HUD's online sub-panel. It can make a screen label per spawned network player, but
/// nothing subscribes its handler: the world plates over the cars carry the names.
class LN_UI_GameplayNetplay : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<LN_UI_PlayerNameTag>> nameTags;
  /// The label template; its root carries the LN_UI_PlayerNameTag.
  engine::PrefabRef playerNameTag;
  engine::Ref<engine::GameObject> playerNameTagContent;

  /// Matches the in-room hub's network-player-spawned event.
  void LN_GamePlayHandler_OnNetworkPlayerSpawned(int viewID);
};
