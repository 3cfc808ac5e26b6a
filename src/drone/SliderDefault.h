#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace Corvane::Drone {

/// The value a HUD slider returns to when its panel is reset.
class SliderDefault : public engine::MonoBehaviour {
 public:
  float defaultValue = 0;
  float DefaultValue() const { return defaultValue; }

  /// The slider takes the default within its range and tells its listeners when it moved.
  void ResetToDefault();
  void Awake() override;

 private:
  engine::Ref<engine::Slider> slider_;
};

}  // namespace Corvane::Drone
