#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Screen.h"

namespace engine {
class Button;
class Canvas;
class CanvasScaler;
class Graphic;
}  // namespace engine

namespace Corvane::Drone {

class DroneGyroLook;

/// Portrait pictures in drone mode: turns the screen upright on request and puts the system's
/// orientation settings back when drone mode ends.
class DroneScreenOrientation : public engine::MonoBehaviour {
 public:
  static constexpr const char* ButtonName = "Portrait Toggle";

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Button> toggleButton;
  engine::Ref<engine::Graphic> buttonGraphic;
  engine::Color offColor = engine::Color::white();
  engine::Color onColor = engine::Color::red();
  engine::Ref<engine::CanvasScaler> canvasScaler;

  bool IsPortrait() const { return portrait_; }
  void SetPortrait(bool portrait);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Capture();
  /// Puts the permissions back; `keep` holds the screen in landscape until drone mode ends.
  void Restore(bool keep);
  void ApplyReferenceResolution();
  void RefreshColor();
  void WireButton();
  void Subscribe();
  void Release();
  void DroneStateChanged(bool entered);

  bool portrait_ = false;
  bool lockedOrientation_ = false;
  bool buttonReady_ = false;
  bool subscribed_ = false;
  engine::Ref<DroneGyroLook> gyro_;
  bool gyroLookedUp_ = false;
  bool capturedOrientation_ = false;
  engine::ScreenOrientation orientationBeforeDrone_ = engine::ScreenOrientation::AutoRotation;
  bool autoPortrait_ = false, autoPortraitUpsideDown_ = false, autoLandscapeLeft_ = false, autoLandscapeRight_ = false;
};

}  // namespace Corvane::Drone
