#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class LN_PlayerHandler;

/// The race HUD: the run's figures every frame, widgets sliding in while they matter, the mode's
/// own widgets, and hiding for the drone view.
class LN_UIGameplayPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<LN_PlayerHandler> player;
  engine::Ref<engine::GameObject> content;
  std::vector<engine::Ref<engine::Component>> hiddenWhileDroneOn;
  engine::Ref<engine::Text> score, timeLeft, combo, speed, distance, highSpeed, oppositeDirection;
  engine::Ref<engine::Slider> damageSlider, bombSlider;

  engine::Ref<engine::Image> comboMImage, highSpeedImage, oppositeDirectionImage, timeAttackImage;
  engine::Ref<engine::RectTransform> bombRect;
  engine::Vector2 comboDefPos, highSpeedDefPos, oppositeDirectionDefPos, bombDefPos;
  engine::Ref<engine::GameObject> multiplayerPanel;

  bool gameplayWantsContent = false;
  bool hiddenByDrone = false;
  bool droneOn = false;
  /// Own active states of `hiddenWhileDroneOn` from when they were hidden; none while shown.
  std::optional<std::vector<bool>> droneHiddenStates;

  /// Bound in the scene to the drone canvas state's hidden-changed event.
  void SetHiddenByDrone(bool hidden);
  /// Bound in the scene to the drone canvas state's drone-enabled-changed event.
  void SetDroneOn(bool on);
  void RefreshContent();
  void SetDroneParts(bool hide);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void PlayerSpawned(LN_PlayerHandler* spawned);
  void PlayerDied(LN_PlayerHandler* died, const std::array<int, 4>& earned);
  void SlideWidgets(const LN_PlayerHandler& run, float dt);
  void ShowModeWidgets();
  void WriteFigures(const LN_PlayerHandler& run);
};
