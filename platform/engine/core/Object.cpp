/*
 * Gives each object a shared lifetime token, an id and destruction callbacks, and passes destroy
 * requests to the world.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ObjectCount.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> objectsMade{0};
}

std::uint64_t ObjectsMadeCount() { return objectsMade.load(std::memory_order_relaxed); }

Object::Object() : lifetime_(std::make_shared<detail::Lifetime>()) {
  lifetime_->object = this;
  instanceId_ = detail::World::Get().NextInstanceId();
  objectsMade.fetch_add(1, std::memory_order_relaxed);
}

// Handles may outlive the object; the cleared pointer in the shared token tells them it is gone.
Object::~Object() { lifetime_->object = nullptr; }

void Object::Destroy(Object* object, float delaySeconds) { detail::World::Get().Destroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) { detail::World::Get().DestroyImmediate(object); }

int Object::AddDestroyedCallback(std::function<void()> callback) {
  int id = nextCallbackId_++;
  destroyedCallbacks_.emplace_back(id, std::move(callback));
  return id;
}

void Object::RemoveDestroyedCallback(int id) {
  // An unknown or already removed id changes nothing.
  std::erase_if(destroyedCallbacks_, [id](auto& entry) { return entry.first == id; });
}

void Object::RunDestroyedCallbacks() {
  // Moved out first, so callbacks that add or remove entries cannot disturb the loop. Each runs
  // once, and one added meanwhile is not part of this pass.
  auto callbacks = std::move(destroyedCallbacks_);
  destroyedCallbacks_.clear();
  for (auto& [id, callback] : callbacks) detail::World::Guard("destroyed callback", callback);
}

}  // namespace engine
