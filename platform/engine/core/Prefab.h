#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A template of objects: a name and a builder that fills a fresh root object with children
/// and components. Hooks of what the builder makes run only after it returns, as when the
/// engine instantiates a stored template (fields are set before Awake).
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

using PrefabRef = std::shared_ptr<const Prefab>;

/// Makes a copy of the prefab named "<name>(Clone)" at the pose, under `parent` if given
/// (the pose is then still a world pose). Null and an error for an empty prefab; null when
/// the copy destroyed itself in its Awake or OnEnable.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);
/// The same, keeping the prefab's local pose under `parent`.
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

/// Copies a scene object that was instantiated from a prefab: the copy is built from the same
/// prefab, named "<name>(Clone)", with the original's layer, tag, scale and active flag. Null and
/// an error for an object that came from no prefab.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Instantiates and returns the root's component of type T (null when it has none).
template <class T>
T* InstantiateAs(const Prefab& prefab, const Vector3& position = Vector3::zero(),
                 const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr) {
  GameObject* root = Instantiate(prefab, position, rotation, parent);
  return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace engine
