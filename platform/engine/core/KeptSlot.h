#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"

namespace engine {

/// The one slot of a kept single-instance component T. The first T to claim it becomes the
/// instance and survives scene loads; a later copy destroys its own object; once the instance
/// is destroyed the slot reads as empty and a new one may take it.
template <class T>
class KeptSlot {
 public:
  /// The instance, or null when there is none.
  static T* Current() { return Slot().get(); }

  /// The instance; when there is none, a new kept object `objectName` carrying a new T.
  static T* Instance(const std::string& objectName) {
    if (T* current = Current()) return current;
    GameObject* go = GameObject::Create(objectName);
    Object::DontDestroyOnLoad(go);
    return go->template AddComponent<T>();
  }

  /// Called from T's Awake. True when `self` is (now) the instance; a copy destroys itself.
  static bool Claim(T* self) {
    Ref<T>& slot = Slot();
    if (slot && slot.get() != self) {
      Object::Destroy(self->gameObject());
      return false;
    }
    slot = Ref<T>(self);
    Object::DontDestroyOnLoad(self->gameObject());
    return true;
  }

  /// Called from T's OnDestroy: empties the slot when `self` holds it.
  static void Release(T* self) {
    if (Slot().get() == self) Slot().reset();
  }

 private:
  static Ref<T>& Slot() {
    static Ref<T> slot;
    // Forgotten with every other static, so each test starts without an instance.
    static const bool registered = OnReset([] { slot.reset(); });
    (void)registered;
    return slot;
  }
};

}  // namespace engine
