/*
 * Plays its spec on demand and, if asked to, subscribes Play to a button's click between OnEnable
 * and OnDisable.
 */
#include "haptics/HapticTrigger.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Corvane {

void HapticTrigger::Play() { Haptics::Play(haptic); }

void HapticTrigger::OnEnable() {
  if (!bindToButton) return;
  if (!button) button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  if (!button) {
    // Warns once per component, however often it is enabled.
    if (!warned_)
      engine::Debug::LogWarning("[Haptics] " + gameObject()->name() +
                                ": Bind To Button is on but there is no Button on this object.");
    warned_ = true;
    return;
  }
  button->onClick.Add(this, &HapticTrigger::Play);
  bound_ = true;
}

// Goes by bound_ rather than bindToButton, so a flag switched off while enabled still gets its
// listener removed.
void HapticTrigger::OnDisable() {
  if (!bound_) return;
  if (button) button->onClick.Remove(this, &HapticTrigger::Play);
  bound_ = false;
}

}  // namespace Corvane
