/*
 * Makes objects from prefabs, either directly or by copying an object that remembers its prefab.
 * Both routes end in Build, which creates the root, runs the builder, then sets parent and pose
 * inside a BeginBuild/EndBuild pair so that hooks see the finished object.
 */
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
  // The object keeps its own copy of the prefab, so it can be copied later even if the caller's
  // prefab is gone.
  root->SetSourcePrefab(std::make_shared<const Prefab>(prefab));
  // Hooks released by EndBuild may destroy the root; the handle then yields null instead of a
  // dangling pointer.
  Ref<GameObject> copy(root);
  detail::World::Guard("prefab builder", [&] { prefab.build(*root); });
  if (parent) root->transform()->SetParent(parent, false);
  // Set after parenting so the pose is a world pose; null keeps what the builder chose.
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

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  const auto& source = original.sourcePrefab();
  if (!source) {
    Debug::LogError("The object \"" + original.name() + "\" cannot be copied: it was not made from a prefab.");
    return nullptr;
  }
  auto& world = detail::World::Get();
  // This outer pair keeps hooks waiting past Build's own EndBuild until the original's settings
  // are copied below.
  world.BeginBuild();
  GameObject* root = Build(*source, parent, &position, &rotation);
  Ref<GameObject> copy(root);
  if (root) {
    // Replaces the copy Build made, so all objects copied from this original share one prefab.
    root->SetSourcePrefab(source);
    // The suffix accumulates: copying "A(Clone)" gives "A(Clone)(Clone)".
    root->SetName(original.name() + "(Clone)");
    root->SetLayer(original.layer());
    root->SetTag(original.tag());
    root->transform()->SetLocalScale(original.transform()->localScale());
    if (!original.activeSelf()) root->SetActive(false);
  }
  world.EndBuild();
  return copy.get();
}

}  // namespace engine
