#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"
#include "engine/net/NetworkCallbacksBehaviour.h"

/// A component base whose Instance finds a T in the loaded scenes, or makes one on a new kept
/// object named after T.
template <class T>
class Singleton : public engine::net::NetworkCallbacksBehaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> lock(m_Lock());
    engine::Ref<T>& instance = m_Instance();
    // One on its way out (destroyed this frame) would vanish under its callers at the frame's end.
    if (instance && instance->gameObject()->IsDestroyPending()) instance.reset();
    if (!instance) {
      T* found = engine::FindObjectOfType<T>(true);
      if (found && !found->gameObject()->IsDestroyPending()) instance = engine::Ref<T>(found);
    }
    if (!instance) {
      auto* go = engine::GameObject::Create(T::TypeName);
      instance = engine::Ref<T>(go->template AddComponent<T>());
      engine::Object::DontDestroyOnLoad(go);
    }
    return instance.get();
  }

 private:
  static engine::Ref<T>& m_Instance() {
    static engine::Ref<T> instance;
    static const bool registered = engine::OnReset([] { instance.reset(); });
    (void)registered;
    return instance;
  }
  static std::mutex& m_Lock() {
    static std::mutex lock;
    return lock;
  }
};
