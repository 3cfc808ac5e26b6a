#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

/// The camera panel: sliders of the current view, every change saved and applied at once.
class Kinemo_CameraSettingsHelper : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> tps;
  engine::Ref<engine::GameObject> fps;
  engine::Ref<engine::Slider> height, distance, pitch, dinamics, rotation, shake, fovMin;
  engine::Ref<engine::Slider> heightFps, distanceFps, dinamicsFps, shakeFps, fovFps;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// Slider listener; the value is read from all sliders instead.
  void UpdateValues(float);
  void SetFromSaved();
  /// The reset button: every default, the blur switched back on too.
  void ResetValues();
};
