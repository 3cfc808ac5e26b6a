/*
 * Switches a behaviour on and off: SetEnabled stores the flag, informs the World if it is a
 * MonoBehaviour, and then calls the EnabledChanged hook if its object is active. Setting the
 * current value again does nothing. A MonoBehaviour counts as active and enabled only once it is
 * awake.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Ref<Behaviour> self(this);
  if (auto* mono = dynamic_cast<MonoBehaviour*>(this)) detail::World::Get().EnabledChanged(mono);
  if (!self) return;  // OnEnable or OnDisable destroyed it
  if (gameObject()->activeInHierarchy()) EnabledChanged(enabled);
}

bool Behaviour::isActiveAndEnabled() const {
  if (!enabled_ || !gameObject()->activeInHierarchy()) return false;
  auto* mono = dynamic_cast<const MonoBehaviour*>(this);
  return !mono || mono->IsAwake();
}

}  // namespace engine
