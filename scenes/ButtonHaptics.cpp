#include "ButtonHaptics.h"

#include "engine/core/GameObject.h"
#include "haptics/HapticTrigger.h"

void BindTapHaptic(engine::GameObject* go) {
  auto* trigger = go->AddComponent<Corvane::HapticTrigger>();
  trigger->bindToButton = true;
  // Added to a live object it was enabled before the flag was set: enable it again to bind.
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
}
