/*
 * Keeps a single manager alive across scene loads: the first to wake takes a shared slot, a later
 * one destroys its own game object, and the slot empties when its holder is destroyed or the
 * engine resets.
 */
#include "rendering/GraphicsStateCollectionManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"

namespace {

engine::Ref<GraphicsStateCollectionManager>& Slot() {
  static engine::Ref<GraphicsStateCollectionManager> slot;
  return slot;
}

const bool registered = engine::OnReset([] { Slot().reset(); });

}  // namespace

GraphicsStateCollectionManager* GraphicsStateCollectionManager::Instance() { return Slot().get(); }

void GraphicsStateCollectionManager::Awake() {
  if (Slot() && Slot().get() != this) {
    engine::Debug::LogError("Only one instance of GraphicsStateCollectionManager is allowed!");
    engine::Object::Destroy(gameObject());
    return;
  }
  Slot() = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void GraphicsStateCollectionManager::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not empty the holder's slot.
  if (Slot().get() == this) Slot().reset();
}
