#include "engine/data/Addressables.h"

#include <map>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/core/Time.h"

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
  std::string key;
  int requestFrame;
  bool requestedInFrame;

  void operator()() {
    if (requestedInFrame && Time::frameCount() == requestFrame) {
      PlayerLoop::Enqueue(LoopStage::Update, *this);
      return;
    }
    auto live = load.lock();
    if (!live || live->released || live->done.IsCompleted()) return;
    live->result = Addressables::Load(key);
    live->done.TrySetResult(live->result);
  }
};

}  // namespace

AsyncOperationHandle Addressables::LoadAssetAsync(std::string key) {
  AsyncOperationHandle handle;
  handle.state_ = std::make_shared<detail::AddressableLoad>();
  ++State().active;
  PlayerLoop::Enqueue(LoopStage::Update,
                      Delivery{handle.state_, std::move(key), Time::frameCount(), PlayerLoop::inFrame()});
  return handle;
}

int Addressables::activeHandles() { return State().active; }

}  // namespace engine
