#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
/// Called on any activation or parent change: every object's remembered activity is stale.
void HierarchyChanged();
}  // namespace detail

struct Prefab;

namespace detail {
/// One address per component type: the key of the per-object lookup cache.
template <class T>
inline constexpr char kComponentTypeKey = 0;
}  // namespace detail

/// A scene object: a name, an active flag, a layer and tag, a transform and ordered components.
class GameObject final : public Object {
 public:
  /// Creates an active object at the root of the active scene.
  static GameObject* Create(std::string name = "New Game Object");
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activation cascades: OnEnable/OnDisable run at once on every component that changes state.
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  Scene scene() const;

  /// Adds a component; Awake and OnEnable run at once when the object is active
  /// (or, inside a scene or prefab build, when the build ends). Null when those destroyed it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> added(component.get());
    Attach(std::move(component));
    return added.get();
  }

  /// The first live component of the type. Answers are remembered per type until the object's
  /// component list changes, so hot paths pay no cast per lookup.
  template <class T>
  T* GetComponent() const {
    const void* key = &detail::kComponentTypeKey<T>;
    for (const CachedComponent& e : componentCache_) {
      if (e.key != key) continue;
      // A remembered component whose destruction began hides behind it the next one of the type.
      if (e.component && detail::World::IsBeingDestroyed(e.component)) return FindComponent<T>(nullptr);
      return static_cast<T*>(e.typed);
    }
    Component* component = nullptr;
    T* found = FindComponent<T>(&component);
    CachedComponent& slot = componentCache_[nextCacheSlot_];
    nextCacheSlot_ = static_cast<unsigned char>((nextCacheSlot_ + 1) % kCachedComponentTypes);
    slot = {key, component, found};
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !detail::World::IsBeingDestroyed(c.get())) found.push_back(t);
    return found;
  }
  /// The object itself first, then its descendants depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDown(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitDown(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) found.push_back(t);
      return false;
    });
    return found;
  }
  /// The object itself first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject* go = t->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject* go = t->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (T* c : go->GetComponents<T>()) found.push_back(c);
    }
    return found;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The prefab this root object was instantiated from (null for objects made otherwise), so
  /// that a scene object can be copied. Set by Instantiate.
  const std::shared_ptr<const Prefab>& sourcePrefab() const { return sourcePrefab_; }
  void SetSourcePrefab(std::shared_ptr<const Prefab> prefab) { sourcePrefab_ = std::move(prefab); }

  /// Calls the named handler on this object's behaviours (active objects only).
  void SendMessage(const std::string& name, const std::any& value = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  /// The same on this object and every active descendant.
  void BroadcastMessage(const std::string& name, const std::any& value = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  /// The same on this object and its ancestors.
  void SendMessageUpwards(const std::string& name, const std::any& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  /// First active object with the name in the loaded scenes, or a "a/b" path from a root.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  /// Every live root object of every loaded scene, the kept scene last.
  static std::vector<GameObject*> AllRootObjects();

 private:
  friend class detail::World;
  friend class Transform;
  friend class Object;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class F>
  bool VisitDown(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return false;
    if (visit(*this)) return true;
    for (Transform* child : transform_->children())
      if (child->gameObject()->VisitDown(includeInactive, visit)) return true;
    return false;
  }
  bool Deliver(const std::string& name, const std::any& value) const;
  template <class T>
  T* FindComponent(Component** component) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !detail::World::IsBeingDestroyed(c.get())) {
        if (component) *component = c.get();
        return t;
      }
    return nullptr;
  }
  /// Called whenever components_ gains or loses an entry.
  void ForgetComponentLookups() const {
    componentCache_ = {};
    nextCacheSlot_ = 0;
  }

  struct CachedComponent {
    const void* key = nullptr;
    Component* component = nullptr;
    void* typed = nullptr;  // the same object as the T it was asked for
  };
  static constexpr unsigned char kCachedComponentTypes = 6;
  mutable std::array<CachedComponent, kCachedComponentTypes> componentCache_{};
  mutable unsigned char nextCacheSlot_ = 0;

  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const Prefab> sourcePrefab_;
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneHandle_ = 0;
  bool activeSelf_ = true;
  // activeInHierarchy as of a hierarchy version (0: never worked out); any activation or
  // parent change anywhere moves the version on, so no stale answer survives one.
  mutable std::uint64_t activeVersion_ = 0;
  mutable bool activeInHierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

namespace detail {
void CountSceneSearch();
}

/// Scene-wide searches (FindObjectOfType, FindObjectsOfType) run since the process started: a
/// search walks every object, so none belongs in a per-frame path.
std::uint64_t SceneSearchCount();

/// First component of the type on a live object of the loaded scenes (active ones unless asked).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  detail::CountSceneSearch();
  for (GameObject* root : GameObject::AllRootObjects())
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  detail::CountSceneSearch();
  std::vector<T*> found;
  for (GameObject* root : GameObject::AllRootObjects())
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
  return found;
}

}  // namespace engine
