#pragma once

#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

/// The one lock of the kept-singleton pattern, held while an instance is found or created.
/// Re-entrant: a manager created here may create another in its Awake.
std::recursive_mutex& KeptInstanceLock();

/// The `Instance` convention: the T found in the loaded scenes (inactive ones too), else a new
/// kept object named `objectName` carrying a new T.
template <class T>
T* FindOrCreateKept(const std::string& objectName) {
  std::lock_guard lock(KeptInstanceLock());
  if (T* found = FindObjectOfType<T>(true)) return found;
  GameObject* go = GameObject::Create(objectName);
  Object::DontDestroyOnLoad(go);
  return go->AddComponent<T>();
}

/// For kept single-instance components: the first one becomes `instance` and survives scene
/// loads; a later copy destroys its own object. Returns true when `self` is (now) the instance.
template <class T>
bool ClaimKeptInstance(Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    Object::Destroy(self->gameObject());
    return false;
  }
  instance = Ref<T>(self);
  Object::DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace engine
