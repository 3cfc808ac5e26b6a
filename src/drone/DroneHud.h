#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

namespace Corvane::Drone {

/// The drone canvas's controls: a dock opening one settings panel at a time, clean view,
/// handing the driving back to the car, and the zoom and tilt sticks.
class DroneHud : public engine::MonoBehaviour {
 public:
  struct PanelEntry {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Graphic> dockIcon;
  };

  std::vector<PanelEntry> _panels;
  std::vector<engine::Ref<engine::CanvasGroup>> _blankWhileOpen;
  engine::Color _dockIdle = engine::Color::white();
  engine::Color _dockActive = engine::Color::red();
  std::vector<engine::Ref<engine::RectTransform>> _fovTiltSticks;
  engine::Ref<engine::GameObject> _sticksOffLabel, _sticksOnLabel;
  engine::Ref<engine::CanvasGroup> _hudGroup;
  engine::Ref<engine::GameObject> _cleanOnButton, _cleanOffButton;
  std::vector<engine::Ref<engine::GameObject>> _hiddenInCarControl;
  engine::Ref<engine::GameObject> _carControlOnButton, _carControlOffButton;

  /// A HUD panel is open somewhere; the lift, zoom and tilt sticks rest meanwhile.
  static bool AnyPanelOpen();
  bool SticksEnabled() const { return sticksEnabled_; }
  bool CleanView() const { return cleanView_; }
  /// Raised with the new value when clean view changes.
  engine::Event<bool> OnCleanViewChanged;

  void TogglePanel(engine::GameObject* panel);
  /// Opens that panel and closes the rest; null closes all.
  void OpenPanel(engine::GameObject* panel);
  void CloseAllPanels() { OpenPanel(nullptr); }
  /// Sliders and switches under the panel go back to their defaults, telling their listeners.
  void ResetPanel(engine::GameObject* panel);
  void SetCleanView(bool hidden);
  void SetCarControl(bool carHasControl);
  void SetSticksEnabled(bool on);
  /// The slider form: on from 0.5.
  void SetSticksEnabled(float value) { SetSticksEnabled(value >= 0.5f); }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void DroneStateChanged(bool entered);
  void Blank(bool open);

  bool sticksEnabled_ = true;
  bool cleanView_ = false;
  bool subscribed_ = false;
};

}  // namespace Corvane::Drone
