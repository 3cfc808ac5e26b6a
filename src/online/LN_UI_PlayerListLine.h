#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// One player of a room's list: the name as others typed it, cleaned here, and the ready text.
class LN_UI_PlayerListLine : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> PlayerNameText, PlayerReadyText;
  engine::Ref<engine::GameObject> KickButton;
  std::string playerName;
  bool isPlayerReady = false;

  void Register(const std::string& nickName);
  void SetPlayerReady(bool ready);
  /// The line's own kick button does nothing; kicking is the lobby's.
  void KickPlayer() {}

  void OnEnable() override;
};
