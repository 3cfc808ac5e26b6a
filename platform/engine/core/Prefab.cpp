#include "engine/core/Prefab.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {

GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  if (!prefab) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  auto& world = detail::World::Get();
  world.BeginBuild();
  GameObject* root = GameObject::Create(prefab.name + "(Clone)");
  Ref<GameObject> copy(root);
  detail::World::Guard("prefab builder", [&] { prefab.build(*root); });
  if (parent) root->transform()->SetParent(parent, false);
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  world.EndBuild();
  return copy.get();
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Build(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }

}  // namespace engine
