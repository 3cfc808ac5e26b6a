#pragma once

#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class CanvasGroup;
}
namespace Corvane::Drone {
class DroneHud;
class DroneManager;
}  // namespace Corvane::Drone

/// Whether a canvas shows, from the drone's state, who has control and clean view. Drone canvases
/// show while the drone has control; ordinary ones while it does not.
class DroneCanvasState : public engine::MonoBehaviour {
 public:
  bool _isForDrone = false;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  /// Bound in the scene; with listeners the hiding is theirs and the group only fades for clean view.
  engine::UiEvent<bool> _onHiddenChanged;
  engine::UiEvent<bool> _onDroneEnabledChanged;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  /// Reads the drone's state afresh and reports what changed.
  void Refresh();

 private:
  void Subscribe();
  void StateChanged(bool);

  engine::Ref<Corvane::Drone::DroneManager> _drone;
  engine::Ref<Corvane::Drone::DroneHud> _hud;
  std::optional<bool> _hidden;
  std::optional<bool> _droneEnabled;
  bool subscribed_ = false;
};
