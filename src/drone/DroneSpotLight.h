#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}
namespace engine::render {
class Light;
}

namespace Corvane::Drone {

/// The drone's spot light, set by a HUD slider.
class DroneSpotLight : public engine::MonoBehaviour {
 public:
  static constexpr float IntensityMultiplier = 30;
  /// Below this the light is off.
  static constexpr float EnableThreshold = 0.01f;

  engine::Ref<engine::render::Light> _spotLight;
  engine::Ref<engine::Slider> _slider;

  /// 0..1.
  void SetIntensity(float value);
  void Start() override;
};

}  // namespace Corvane::Drone
