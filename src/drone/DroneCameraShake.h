#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Slider;
}  // namespace engine
namespace engine::render {
class CameraRig;
class CameraRigNoise;
}  // namespace engine::render

namespace Corvane::Drone {

/// A handheld shake on the drone camera, set by one slider; a HUD without one gets a copy of
/// its tilt slider.
class DroneCameraShake : public engine::MonoBehaviour {
 public:
  static constexpr const char* SliderName = "Shake Slider";

  engine::Ref<engine::render::CameraRig> virtualCamera;
  engine::Ref<engine::Canvas> canvas;
  /// The rig's noise settings asset, by name; empty keeps the noise component's own.
  std::string noiseProfile;
  float maxAmplitude = 0.28f;
  float maxFrequency = 0.45f;
  float minFrequency = 0.2f;
  /// Exponent of the amplitude curve (at least 0.01).
  float intensityPower = 2;
  bool createSliderIfMissing = true;
  engine::Vector2 sliderAnchoredPosition{345, -770};
  std::vector<engine::Ref<engine::GameObject>> advancedRows;
  engine::Ref<engine::RectTransform> advancedArrow;

  /// 0..1, the slider's listener.
  void SetIntensity(float value);
  void SetEnabled(bool on) { SetIntensity(on ? 1.0f : 0.0f); }
  void SetMaxAmplitude(float value);
  void SetMaxFrequency(float value);
  void ToggleAdvanced();
  float Intensity() const { return intensity_; }
  /// The slider the shake listens to, once wired.
  engine::Slider* slider() const { return slider_.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::render::CameraRigNoise* PrepareNoise();
  void Apply();
  void PrepareSlider();
  void DroneStateChanged(bool entered);

  engine::Ref<engine::render::CameraRigNoise> noise_;
  engine::Ref<engine::Slider> slider_;
  bool sliderReady_ = false;
  bool advancedOpen_ = false;
  engine::Quaternion arrowClosed_ = engine::Quaternion::identity();
  bool arrowCaptured_ = false;
  float intensity_ = 0;
  bool subscribed_ = false;
};

}  // namespace Corvane::Drone
