#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Object::Object() : lifetime_(std::make_shared<detail::Lifetime>()) {
  lifetime_->object = this;
  instanceId_ = detail::World::Get().NextInstanceId();
}

Object::~Object() { lifetime_->object = nullptr; }

void Object::Destroy(Object* object, float delaySeconds) { detail::World::Get().Destroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) { detail::World::Get().DestroyImmediate(object); }

int Object::AddDestroyedCallback(std::function<void()> callback) {
  int id = nextCallbackId_++;
  destroyedCallbacks_.emplace_back(id, std::move(callback));
  return id;
}

void Object::RemoveDestroyedCallback(int id) {
  std::erase_if(destroyedCallbacks_, [id](auto& entry) { return entry.first == id; });
}

void Object::RunDestroyedCallbacks() {
  auto callbacks = std::move(destroyedCallbacks_);
  destroyedCallbacks_.clear();
  for (auto& [id, callback] : callbacks) detail::World::Guard("destroyed callback", callback);
}

}  // namespace engine
