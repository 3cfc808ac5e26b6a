/*
 * Answers questions about a scene by looking its handle up in the registry on each call, so a
 * Scene value holds no state that could go stale.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

// Stays true after an unload, since closing keeps the entry; use isLoaded to tell the two apart.
bool Scene::IsValid() const { return detail::SceneRegistry::Get().Find(handle) != nullptr; }
bool Scene::isLoaded() const { return detail::SceneRegistry::Get().IsLoaded(handle); }

const std::string& Scene::name() const {
  // Static, so the returned reference outlives the call for an unknown handle.
  static const std::string none;
  auto* entry = detail::SceneRegistry::Get().Find(handle);
  return entry ? entry->name : none;
}

int Scene::buildIndex() const {
  auto* entry = detail::SceneRegistry::Get().Find(handle);
  return entry ? entry->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* go : GameObject::AllRootObjects())
    if (go->scene() == *this) roots.push_back(go);
  return roots;
}

}  // namespace engine
