/*
 * Builds scene objects, works out whether they are active, delivers messages by name and searches
 * the loaded scenes. Activity is cached per object against one shared version number, so a single
 * bump makes every cached answer stale. Message sends gather handles to their targets before
 * calling handlers, because a handler may destroy objects or components on the way. Searches by
 * name or tag start from the root objects and accept active objects only.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace engine {

// The transform goes straight into components_ as the first entry instead of through Attach, so
// the world is not told of it here. components_ owns it; transform_ is a plain pointer to the same
// object.
GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  // Set before Adopt, so the world never holds the object without its scene.
  object->sceneHandle_ = detail::SceneRegistry::Get().activeHandle();
  return detail::World::Get().Adopt(std::move(object));
}

namespace {

// Starts at 1: an object's version 0 means its activity was never worked out.
std::uint64_t& HierarchyVersion() {
  static std::uint64_t version = 1;
  return version;
}

}  // namespace

void detail::HierarchyChanged() { ++HierarchyVersion(); }

bool GameObject::activeInHierarchy() const {
  // Asked for every behaviour several times a frame; the walk up the parents runs once per
  // change of the hierarchy.
  const std::uint64_t version = HierarchyVersion();
  if (activeVersion_ == version) return activeInHierarchy_;
  bool active = true;
  // Starts at the object itself and stops at the first inactive one: an active child under an
  // inactive parent gives false.
  for (const Transform* t = transform_; t && active; t = t->parent()) active = t->gameObject()->activeSelf_;
  activeVersion_ = version;
  activeInHierarchy_ = active;
  return active;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes, as the old state cannot be worked out afterwards. It also
  // caches that old answer under the current version, so without the bump below later calls would
  // still return it.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  detail::HierarchyChanged();
  detail::World::Get().ActiveChanged(this, was);
}

// Only the root's handle counts. A child's own handle is not updated when its root moves to
// another scene.
Scene GameObject::scene() const { return Scene{transform_->root()->gameObject()->sceneHandle_}; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // The cache remembers misses too, so a stored null would hide the new component. It is emptied
  // before Attached, since hooks run from there may look components up.
  ForgetComponentLookups();
  detail::World::Get().Attached(raw);
}

bool GameObject::Deliver(const std::string& name, const std::any& value) const {
  bool received = false;
  // Handlers may add or remove components, which would invalidate a walk over components_; a
  // handle to a destroyed behaviour tests false and is skipped.
  std::vector<Ref<MonoBehaviour>> receivers;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) receivers.emplace_back(b);
  for (auto& b : receivers)
    if (b && b->ReceiveMessage(name, value)) received = true;
  return received;
}

namespace {
void ReportMissing(const std::string& name, const GameObject& target, bool received, SendMessageOptions options) {
  if (!received && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + name + " has no receiver! (" + target.name() + ")");
}
}  // namespace

void GameObject::SendMessage(const std::string& name, const std::any& value, SendMessageOptions options) const {
  // An inactive target returns before the report, so nothing is logged even when a receiver is
  // required.
  if (!activeInHierarchy()) return;
  ReportMissing(name, *this, Deliver(name, value), options);
}

void GameObject::BroadcastMessage(const std::string& name, const std::any& value,
                                  SendMessageOptions options) const {
  bool received = false;
  std::vector<Ref<GameObject>> targets;
  VisitDown(false, [&](const GameObject& go) {
    targets.emplace_back(const_cast<GameObject*>(&go));
    // False keeps the walk going, so the whole active subtree is collected.
    return false;
  });
  for (auto& go : targets)
    if (go && go->Deliver(name, value)) received = true;
  ReportMissing(name, *this, received, options);
}

void GameObject::SendMessageUpwards(const std::string& name, const std::any& value,
                                    SendMessageOptions options) const {
  // Handles to the chain first: a handler may destroy an ancestor at once.
  std::vector<Ref<GameObject>> chain;
  for (const Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
  bool received = false;
  // Activity is asked just before each delivery, so a handler lower down can change who still
  // receives. An inactive object is passed over without ending the climb.
  for (auto& go : chain)
    if (go && go->activeInHierarchy() && go->Deliver(name, value)) received = true;
  ReportMissing(name, *this, received, options);
}

namespace {
std::atomic<std::uint64_t> sceneSearches{0};
}

// Relaxed order is enough: the counter guards no other data.
void detail::CountSceneSearch() { sceneSearches.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t SceneSearchCount() { return sceneSearches.load(std::memory_order_relaxed); }

std::vector<GameObject*> GameObject::AllRootObjects() {
  std::vector<GameObject*> roots, kept;
  const auto& scenes = detail::SceneRegistry::Get();
  for (GameObject* go : detail::World::Get().Objects()) {
    // Only objects without a parent are roots. Those whose scene is neither loaded nor the kept
    // one are left out.
    if (go->transform_->parent()) continue;
    if (go->sceneHandle_ == scenes.keptHandle())
      kept.push_back(go);
    else if (scenes.IsLoaded(go->sceneHandle_))
      roots.push_back(go);
  }
  roots.insert(roots.end(), kept.begin(), kept.end());
  return roots;
}

GameObject* GameObject::Find(std::string_view name) {
  auto slash = name.find('/');
  // For "a/b/c" this is "a", and "b/c" is looked up below that root. Without a slash, substr up to
  // npos gives the whole name.
  std::string_view first = name.substr(0, slash);
  for (GameObject* root : AllRootObjects()) {
    if (!root->activeInHierarchy()) continue;
    if (slash != std::string_view::npos) {
      if (root->name() != first) continue;
      Transform* t = root->transform_->Find(name.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      // Several roots may share the first name, so a failed path goes on to the next one.
      continue;
    }
    GameObject* found = nullptr;
    root->VisitDown(false, [&](const GameObject& go) {
      if (go.name() == name) found = const_cast<GameObject*>(&go);
      // True ends the walk, so the first match in depth-first order wins.
      return found != nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* root : AllRootObjects()) {
    GameObject* found = nullptr;
    root->VisitDown(false, [&](const GameObject& go) {
      if (go.tag() == tag) found = const_cast<GameObject*>(&go);
      return found != nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  // A component stands for its object. Null, or an object of another kind, ends in the silent
  // return below.
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go) return;
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects or components on root objects.");
    return;
  }
  // Changing the root's handle is enough: scene() reads it for all descendants.
  go->sceneHandle_ = detail::SceneRegistry::Get().keptHandle();
}

}  // namespace engine
