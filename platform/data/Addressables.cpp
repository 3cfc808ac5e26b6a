/*
 * Keeps prefabs by key and serves them at once through Load or later through LoadAssetAsync. An
 * asynchronous load shares an AddressableLoad between its handle and an action queued for the
 * Update stage, which fills in the result and completes the task. The catalogue also counts loads
 * that have not been released, and a reset empties both.
 */
#include "data/Addressables.h"

#include <map>

#include "core/PlayerLoop.h"
#include "core/Reset.h"
#include "core/TaskCompletionSource.h"

namespace engine {

namespace detail {
struct AddressableLoad {
  TaskCompletionSource<PrefabRef> done;
  PrefabRef result;
  bool released = false;
};
}  // namespace detail

namespace {

struct Catalogue {
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, PrefabRef, std::less<>> templates;
  int active = 0;
};

Catalogue& State() {
  static Catalogue catalogue;
  return catalogue;
}

const bool registered = OnReset([] { State() = Catalogue{}; });

}  // namespace

bool AsyncOperationHandle::IsDone() const { return state_ && state_->done.IsCompleted(); }

PrefabRef AsyncOperationHandle::Result() const { return state_ ? state_->result : nullptr; }

AsyncTask<PrefabRef> AsyncOperationHandle::Task() const {
  // A handle without a load returns a task already completed with a null prefab, so awaiting it
  // does not hang.
  if (!state_) {
    TaskCompletionSource<PrefabRef> none;
    none.TrySetResult(PrefabRef{});
    return none.Task();
  }
  return state_->done.Task();
}

void AsyncOperationHandle::Cancel() {
  if (state_) state_->done.TrySetCanceled();
}

void AsyncOperationHandle::Release() {
  if (!state_) return;
  // The flag lives in the shared load, so handles that share it lower the active count only once.
  // Afterwards this handle is empty: IsDone is false and Result is null.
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

AsyncOperationHandle Addressables::LoadAssetAsync(std::string key) {
  AsyncOperationHandle handle;
  handle.state_ = std::make_shared<detail::AddressableLoad>();
  ++State().active;
  // The queued action holds only a weak reference, so it does not keep a load alive once its
  // handles are gone.
  std::weak_ptr<detail::AddressableLoad> weak = handle.state_;
  // A frame passes before the template arrives, as with a load from storage.
  PlayerLoop::Enqueue(LoopStage::Update, [weak, key = std::move(key)] {
    auto load = weak.lock();
    if (!load || load->released || load->done.IsCompleted()) return;
    // The key is looked up when the action runs, so a prefab registered after the request can
    // still be found. An unknown key completes the task with null and does not fail it.
    load->result = Load(key);
    load->done.TrySetResult(load->result);
  });
  return handle;
}

int Addressables::activeHandles() { return State().active; }

}  // namespace engine
