#pragma once

#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class LN_PlayerHandler;

/// A screen label that follows a player's car: parked off screen while the car is behind the
/// camera, fully visible up to 40 m and faded out by 50 m.
class LN_UI_PlayerNameTag : public engine::MonoBehaviour {
 public:
  /// Where a label behind the camera is parked.
  static constexpr float OffScreenY = -5000;

  engine::Ref<LN_PlayerHandler> player;
  /// Added to the car's position.
  engine::Vector3 offset;
  engine::Ref<engine::CanvasGroup> cGroup;
  engine::Ref<engine::Text> playerName;

  void Initialize(LN_PlayerHandler* _player, std::string_view nickName);
  void LateUpdate() override;
};
