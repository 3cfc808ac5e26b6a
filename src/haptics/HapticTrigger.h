#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "haptics/HapticEffect.h"

namespace engine {
class Button;
}

namespace Corvane {

/// Plays a spec when a button is clicked, or when Play is called from code or an interface event.
class HapticTrigger : public engine::MonoBehaviour {
 public:
  HapticSpec haptic = HapticSpec::Global(Haptics::Effect::Click);
  bool bindToButton = false;
  /// Taken from this object when none is set.
  engine::Ref<engine::Button> button;

  const HapticSpec& Haptic() const { return haptic; }
  void SetHaptic(HapticSpec spec) { haptic = std::move(spec); }
  void Play();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool bound_ = false;
  bool warned_ = false;
};

}  // namespace Corvane
