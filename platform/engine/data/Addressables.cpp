/*
 * Serves prefabs from a table filled by Register, either at once or through handles that complete
 * on the player loop. LoadAssetAsync queues a Delivery for Update, which completes the load or
 * parks it while loads are held. Parked loads go on through HoldLoads(false) or CompleteLoad, and
 * WaitForCompletion bypasses both waits. The queue and the parked list hold weak references, so a
 * load lives only as long as something else keeps it.
 */
#include "engine/data/Addressables.h"

#include <map>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
struct AddressableLoad {
  std::string key;
  TaskCompletionSource<PrefabRef> done;
  PrefabRef result;
  bool released = false;

  // The key is looked up on delivery, not on request, so a prefab registered in between is found;
  // an unknown key completes with null. Repeated calls do nothing.
  void Deliver() {
    if (released || done.IsCompleted()) return;
    // Stored before completion, so whoever sees IsDone also finds the result.
    result = Addressables::Load(key);
    done.TrySetResult(result);
  }
};
}  // namespace detail

namespace {

// The active count rises with each asynchronous load and falls on its first Release, not on
// completion.
struct Catalogue {
  std::map<std::string, PrefabRef, std::less<>> templates;
  int active = 0;
  bool held = false;
  std::vector<std::weak_ptr<detail::AddressableLoad>> pending;
};

Catalogue& State() {
  static Catalogue catalogue;
  return catalogue;
}

const bool registered = OnReset([] { State() = Catalogue{}; });

}  // namespace

bool AsyncOperationHandle::IsDone() const { return state_ && state_->done.IsCompleted(); }

PrefabRef AsyncOperationHandle::Result() const { return state_ ? state_->result : nullptr; }

// An empty handle yields a finished task with a null prefab, so awaiting it does not hang.
AsyncTask<PrefabRef> AsyncOperationHandle::Task() const {
  if (!state_) {
    TaskCompletionSource<PrefabRef> none;
    none.TrySetResult(PrefabRef{});
    return none.Task();
  }
  return state_->done.Task();
}

PrefabRef AsyncOperationHandle::WaitForCompletion() {
  if (!state_) return nullptr;
  state_->Deliver();
  return state_->result;
}

void AsyncOperationHandle::Cancel() {
  if (state_) state_->done.TrySetCanceled();
}

void AsyncOperationHandle::Release() {
  if (!state_) return;
  // The flag sits in the shared load, so releasing several copies of a handle lowers the count
  // once.
  if (!state_->released) {
    state_->released = true;
    state_->result.reset();
    state_->done.TrySetCanceled();
    --State().active;
  }
  state_.reset();
}

void Addressables::Register(std::string key, PrefabRef prefab) { State().templates[std::move(key)] = std::move(prefab); }

void Addressables::Unregister(std::string_view key) {
  auto& templates = State().templates;
  if (auto it = templates.find(key); it != templates.end()) templates.erase(it);
}

bool Addressables::Contains(std::string_view key) { return State().templates.find(key) != State().templates.end(); }

PrefabRef Addressables::Load(std::string_view key) {
  auto& templates = State().templates;
  auto it = templates.find(key);
  return it == templates.end() ? nullptr : it->second;
}

namespace {

// Delivers at the first Update of a frame after the request, as a load from storage would.
struct Delivery {
  std::weak_ptr<detail::AddressableLoad> load;
  int requestFrame;
  bool requestedInFrame;

  void operator()() {
    // A request made during frame 10 queues itself again while the count is still 10; one made
    // between frames passes at the next Update.
    if (requestedInFrame && Time::frameCount() == requestFrame) {
      PlayerLoop::Enqueue(LoopStage::Update, *this);
      return;
    }
    auto live = load.lock();
    if (!live) return;
    if (State().held) {
      State().pending.push_back(live);
      return;
    }
    live->Deliver();
  }
};

}  // namespace

AsyncOperationHandle Addressables::LoadAssetAsync(std::string key) {
  AsyncOperationHandle handle;
  handle.state_ = std::make_shared<detail::AddressableLoad>();
  handle.state_->key = std::move(key);
  ++State().active;
  PlayerLoop::Enqueue(LoopStage::Update, Delivery{handle.state_, Time::frameCount(), PlayerLoop::inFrame()});
  return handle;
}

int Addressables::activeHandles() { return State().active; }

void Addressables::HoldLoads(bool hold) {
  State().held = hold;
  if (hold) return;
  // Moved out first, as a delivery may run code that parks new loads.
  auto pending = std::move(State().pending);
  State().pending.clear();
  for (auto& load : pending)
    if (auto live = load.lock()) live->Deliver();
}

int Addressables::pendingLoads() {
  auto& pending = State().pending;
  std::erase_if(pending, [](const auto& load) {
    auto live = load.lock();
    return !live || live->released || live->done.IsCompleted();
  });
  return static_cast<int>(pending.size());
}

bool Addressables::CompleteLoad(int index) {
  // The pendingLoads call also drops expired and finished entries, so the index counts only live
  // loads and the lock below succeeds.
  if (index < 0 || index >= pendingLoads()) return false;
  auto& pending = State().pending;
  auto live = pending[static_cast<std::size_t>(index)].lock();
  pending.erase(pending.begin() + index);
  live->Deliver();
  return true;
}

}  // namespace engine
