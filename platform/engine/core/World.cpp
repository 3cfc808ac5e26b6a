#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reset.h"

namespace engine::detail {
namespace {

const bool registered = OnReset([] { World::Get().Reset(); });

/// A list borrowed from a free list for the length of one walk, so activating and deactivating
/// objects allocates nothing once warm; walks may nest (hooks activate other objects).
template <class T>
class ScratchList {
 public:
  ScratchList() {
    auto& free = Free();
    if (!free.empty()) {
      list_ = std::move(free.back());
      free.pop_back();
    }
  }
  ~ScratchList() {
    list_.clear();
    Free().push_back(std::move(list_));
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  std::vector<T>& get() { return list_; }

 private:
  static std::vector<std::vector<T>>& Free() {
    static std::vector<std::vector<T>> free;
    return free;
  }
  std::vector<T> list_;
};

template <class F>
void ForEachBehaviour(GameObject* object, F&& f) {
  // Copy: a hook may add or remove components.
  ScratchList<Ref<MonoBehaviour>> scratch;
  auto& behaviours = scratch.get();
  for (auto& c : object->components())
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) behaviours.emplace_back(b);
  for (auto& b : behaviours)
    if (b) f(b.get());
}

/// The object and its descendants, depth-first in sibling order.
void Subtree(GameObject* root, std::vector<Ref<GameObject>>& out) {
  ScratchList<GameObject*> scratch;
  auto& stack = scratch.get();
  stack.push_back(root);
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    out.emplace_back(go);
    auto& children = go->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

void World::Guard(const char* hook, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError(std::string("Unknown exception in ") + hook);
  }
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  return raw;
}

void World::Attached(Component* component) {
  auto* behaviour = dynamic_cast<MonoBehaviour*>(component);
  if (!behaviour) return;
  // A component added to a dying object never starts: it goes with the object.
  if (component->gameObject()->destroying_) return;
  behaviour->executionOrder_ = behaviour->ExecutionOrder();
  // Appended now, so a phase being walked is not disturbed; sorted before the next phase.
  for (auto it = behaviours_.rbegin(); it != behaviours_.rend(); ++it)
    if (*it) {
      if ((*it)->executionOrder_ > behaviour->executionOrder_) orderDirty_ = true;
      break;
    }
  behaviour->worldIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(behaviour);
  if (building()) {
    buildPending_.emplace_back(component);
  } else if (component->gameObject()->activeInHierarchy()) {
    Wake(behaviour);
  }
}

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  auto pending = std::move(buildPending_);
  buildPending_.clear();
  for (auto& c : pending) {
    if (!c || !c->gameObject()->activeInHierarchy()) continue;
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) Wake(b);
  }
}

void World::Wake(MonoBehaviour* b) {
  if (b->destroying_ || b->gameObject()->destroying_) return;
  Ref<MonoBehaviour> ref(b);
  if (!b->awake_) {
    b->awake_ = true;
    Guard("Awake", [b] { b->Awake(); });
    if (!ref) return;
  }
  if (b->enabled() && !b->enableNotified_ && b->gameObject()->activeInHierarchy()) {
    b->enableNotified_ = true;
    Guard("OnEnable", [b] { b->OnEnable(); });
    if (ref && !b->started_) pendingStarts_.push_back(ref);
  }
}

void World::WakeTree(GameObject* object) {
  ScratchList<Ref<GameObject>> tree;
  Subtree(object, tree.get());
  for (auto& go : tree.get()) {
    if (!go || !go->activeInHierarchy()) continue;
    ForEachBehaviour(go.get(), [this](MonoBehaviour* b) { Wake(b); });
  }
}

void World::WakeAfterBuild(GameObject* object) {
  ScratchList<Ref<GameObject>> tree;
  Subtree(object, tree.get());
  for (auto& go : tree.get())
    for (auto& c : go->components())
      if (dynamic_cast<MonoBehaviour*>(c.get())) buildPending_.emplace_back(c.get());
}

void World::SleepTree(GameObject* object) {
  ScratchList<Ref<GameObject>> tree;
  Subtree(object, tree.get());
  for (auto& go : tree.get()) {
    if (!go) continue;
    ForEachBehaviour(go.get(), [](MonoBehaviour* b) {
      Ref<MonoBehaviour> ref(b);
      if (b->enableNotified_) {
        b->enableNotified_ = false;
        Guard("OnDisable", [b] { b->OnDisable(); });
        if (!ref) return;  // it destroyed itself
      }
      // Routines of a merely disabled component stop too: they belong to an inactive object now.
      b->StopAllCoroutines();
    });
  }
}

void World::ActiveChanged(GameObject* object, bool wasActiveInHierarchy) {
  bool now = object->activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  // Inside a build only the waking waits for its end; objects that were awake before it
  // hear of a deactivation at once.
  if (!now)
    SleepTree(object);
  else if (building())
    WakeAfterBuild(object);
  else
    WakeTree(object);
}

void World::EnabledChanged(MonoBehaviour* b) {
  if (!b->gameObject()->activeInHierarchy()) return;
  if (b->enabled()) {
    if (building())
      buildPending_.emplace_back(b);
    else
      Wake(b);
  } else if (b->enableNotified_) {
    b->enableNotified_ = false;
    Guard("OnDisable", [b] { b->OnDisable(); });
  }
}

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay <= 0) {
    object->destroyPending_ = true;
    pendingDestroys_.push_back({Ref<Object>(object), false, 0});
    return;
  }
  auto& clock = Clock::Get();
  double now = clock.inFixedStep ? clock.fixedTime : clock.time;
  pendingDestroys_.push_back({Ref<Object>(object), true, now + delay});
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyNow(go);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyNow(c);
}

void World::Forget(MonoBehaviour* b) {
  if (b->worldIndex_ >= 0 && b->worldIndex_ < static_cast<int>(behaviours_.size()) &&
      behaviours_[b->worldIndex_] == b)
    behaviours_[b->worldIndex_] = nullptr;
  b->worldIndex_ = -1;
  objectsDirty_ = true;
}

void World::DestroyNow(Component* component) {
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("Destroying the Transform component is not allowed; destroy the game object instead.");
    return;
  }
  // Already on its way out (it or a hook asked again): the first call finishes the job.
  if (component->destroying_) return;
  component->destroying_ = true;
  component->destroyPending_ = true;
  Ref<Component> ref(component);
  if (auto* b = dynamic_cast<MonoBehaviour*>(component)) {
    if (b->enableNotified_) {
      b->enableNotified_ = false;
      Guard("OnDisable", [b] { b->OnDisable(); });
    }
    if (ref) b->StopAllCoroutines();
    if (ref && b->awake_) {
      b->awake_ = false;  // OnDestroy runs once, whoever destroys the component
      Guard("OnDestroy", [b] { b->OnDestroy(); });
    }
    if (!ref) return;
    Forget(b);
  }
  component->RunDestroyedCallbacks();
  if (!ref) return;  // a callback destroyed its object
  GameObject* owner = component->gameObject();
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
  owner->ForgetComponentLookups();
}

void World::DestroyNow(GameObject* root) {
  // Already on its way out: the call that began it frees it.
  if (!root->lifetime()->object || root->destroying_) return;
  Ref<GameObject> rootRef(root);
  // Hooks below may destroy anything, this tree included: hold handles only. An object of the
  // tree whose own destruction is under way gets its remaining hooks here and is freed with it.
  std::vector<Ref<GameObject>> tree;
  Subtree(root, tree);
  for (auto& go : tree) {
    go->destroyPending_ = true;
    go->destroying_ = true;
  }
  SleepTree(root);
  for (auto& go : tree) {
    if (!go) continue;
    ForEachBehaviour(go.get(), [this](MonoBehaviour* b) {
      Ref<MonoBehaviour> ref(b);
      b->StopAllCoroutines();
      if (b->awake_) {
        b->awake_ = false;
        Guard("OnDestroy", [b] { b->OnDestroy(); });
      }
      if (ref) Forget(b);
    });
  }
  for (auto& go : tree) {
    if (!go) continue;
    std::vector<Ref<Component>> components;
    for (auto& c : go->components_) components.emplace_back(c.get());
    for (auto& c : components)
      if (c) c->RunDestroyedCallbacks();
    if (go) go->RunDestroyedCallbacks();
  }
  // Unlinked by hand: SetParent would treat the dying root as re-activated and wake it.
  if (rootRef) {
    Transform* t = root->transform();
    if (t->parent_) std::erase(t->parent_->children_, t);
    t->parent_ = nullptr;
    HierarchyChanged();
  }
  // Children first, so no object outlives the lookups of its parent.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* go = it->get();
    if (!go) continue;
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) Forget(b);
    auto found = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == go; });
    if (found != objects_.end()) found->reset();
  }
  objectsDirty_ = true;
}

void World::RunStarts() {
  while (!pendingStarts_.empty()) {
    // Swapped with a kept list, so the pending list keeps room for the next frame's arrivals.
    ScratchList<Ref<MonoBehaviour>> scratch;
    auto& batch = scratch.get();
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      MonoBehaviour* b = ref.get();
      if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      Guard("Start", [b] { b->Start(); });
    }
  }
}

namespace {
template <class F>
void ForEachStarted(std::vector<MonoBehaviour*>& list, unsigned char idle, F&& hook) {
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    MonoBehaviour* b = list[i];
    if (!b || b->IsHookIdle(idle) || !b->HasStarted() || !b->isActiveAndEnabled()) continue;
    hook(b);
  }
}
}  // namespace

void World::SortByExecutionOrder() {
  if (!orderDirty_) return;
  orderDirty_ = false;
  std::erase(behaviours_, nullptr);
  std::stable_sort(behaviours_.begin(), behaviours_.end(), [](const MonoBehaviour* a, const MonoBehaviour* b) {
    return a->executionOrder_ < b->executionOrder_;
  });
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldIndex_ = static_cast<int>(i);
}

void World::RunFixedUpdate() {
  SortByExecutionOrder();
  ForEachStarted(behaviours_, MonoBehaviour::kIdleFixedUpdate, [](MonoBehaviour* b) { Guard("FixedUpdate", [b] { b->FixedUpdate(); }); });
}
void World::RunUpdate() {
  SortByExecutionOrder();
  ForEachStarted(behaviours_, MonoBehaviour::kIdleUpdate, [](MonoBehaviour* b) { Guard("Update", [b] { b->Update(); }); });
}
void World::RunLateUpdate() {
  SortByExecutionOrder();
  ForEachStarted(behaviours_, MonoBehaviour::kIdleLateUpdate, [](MonoBehaviour* b) { Guard("LateUpdate", [b] { b->LateUpdate(); }); });
}

void World::EndOfFrame() {
  // What the OnDestroy hooks run here ask to destroy goes in this frame too.
  const double now = Clock::Get().time;
  std::vector<PendingDestroy> later;
  while (!pendingDestroys_.empty()) {
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& entry : pending) {
      if (!entry.object) continue;
      // The tolerance absorbs the rounding of frame deltas summed into the clock.
      if (entry.timed && entry.due > now + 1e-6) {
        later.push_back(entry);
        continue;
      }
      DestroyImmediate(entry.object.get());
    }
  }
  pendingDestroys_ = std::move(later);
  if (objectsDirty_) {
    objectsDirty_ = false;
    std::erase(objects_, nullptr);
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldIndex_ = static_cast<int>(i);
  }
}

std::vector<Ref<GameObject>> World::LiveObjects() const {
  std::vector<Ref<GameObject>> out;
  for (auto* go : Objects()) out.emplace_back(go);
  return out;
}

void World::NotifyPause(bool paused) {
  // Handles: a notice may destroy objects at once.
  for (auto& go : LiveObjects())
    if (go && go->activeInHierarchy())
      ForEachBehaviour(go.get(), [paused](MonoBehaviour* b) {
        if (b->IsAwake()) Guard("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
      });
}

void World::NotifyFocus(bool focused) {
  for (auto& go : LiveObjects())
    if (go && go->activeInHierarchy())
      ForEachBehaviour(go.get(), [focused](MonoBehaviour* b) {
        if (b->IsAwake()) Guard("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
      });
}

void World::NotifyQuit() {
  for (auto& go : LiveObjects())
    if (go)
      ForEachBehaviour(go.get(), [](MonoBehaviour* b) {
        if (b->IsAwake()) Guard("OnApplicationQuit", [b] { b->OnApplicationQuit(); });
      });
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o && !o->destroying_) out.push_back(o.get());
  return out;
}

void World::DestroyScene(int sceneHandle) {
  // Roots first: destroying one frees its children, which a walk of all objects would reach.
  // Roots already marked for destruction go too: their scene is gone.
  std::vector<Ref<GameObject>> roots;
  for (auto& go : objects_)
    if (go && !go->transform()->parent() && go->sceneHandle_ == sceneHandle) roots.emplace_back(go.get());
  for (auto& root : roots)
    if (root) DestroyNow(root.get());
}

void World::Reset() {
  // Tear down without hooks: a test's objects must not run game code after the test.
  for (auto& o : objects_)
    if (o) o->transform()->children_.clear();
  behaviours_.clear();
  orderDirty_ = false;
  objects_.clear();
  pendingStarts_.clear();
  buildPending_.clear();
  pendingDestroys_.clear();
  buildDepth_ = 0;
  objectsDirty_ = false;
}

}  // namespace engine::detail
