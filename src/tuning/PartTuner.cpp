/*
 * Swaps the mounted body part by releasing the old one, loading the new template by key and
 * instantiating it under the parts root. A load runs in the background only when both async flags
 * are set; _asyncNow covers a single Apply and then returns to true. Each load has its own shared
 * record, so one that finishes late can be told apart from the current one.
 */
#include "tuning/PartTuner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/data/JsonUtility.h"
#include "engine/tasks/OperationCanceledException.h"
#include "tuning/HolderJson.h"

void PartTuner::Apply(int partIndex, bool isAsync) {
  _holder.i = partIndex;
  _asyncNow = isAsync;
  Apply();
}

void PartTuner::Apply() {
  Release();
  if (_holder.i < 0 || _holder.i >= PartsCount()) {
    engine::Debug::LogError("Tried to load part with index out of bounds, changing index to 0");
    _holder.i = 0;
  }
  bool background = _asyncNow && async;
  _asyncNow = true;
  if (parts.empty()) return;
  auto load = std::make_shared<Load>();
  load->handle = engine::Addressables::LoadAssetAsync(parts[static_cast<std::size_t>(_holder.i)]);
  _operation = load;
  if (background) {
    MountWhenLoaded(engine::Ref<PartTuner>(this), load).Forget();
    return;
  }
  load->handle.WaitForCompletion();
  Mount(load);
}

// Static, with its own reference to the tuner and a share of the load, because the tuner may be
// destroyed during the wait; self is therefore tested after it.
engine::AsyncTask<void> PartTuner::MountWhenLoaded(engine::Ref<PartTuner> self, std::shared_ptr<Load> load) {
  auto task = load->handle.Task();
  try {
    co_await task;
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  if (self) self->Mount(load);
}

void PartTuner::Mount(const std::shared_ptr<Load>& load) {
  // Another Apply or a Release may have dropped this load during the wait; mounting it anyway
  // would leave a second part on the car.
  if (load->released || load != _operation) return;
  engine::PrefabRef prefab = load->handle.Result();
  if (!prefab || !*prefab) return;
  _currentInstance = engine::Instantiate(*prefab, _partsRoot.get());
}

void PartTuner::Release() {
  if (_currentInstance) {
    engine::Object::Destroy(_currentInstance.get());
    _currentInstance.reset();
  }
  if (_operation) {
    // Marked before the handle is released, so a coroutine resumed by the release already sees it
    // and mounts nothing.
    _operation->released = true;
    _operation->handle.Release();
    _operation.reset();
  }
}

std::string PartTuner::GetJson() { return engine::JsonUtility::ToJson(_holder); }

void PartTuner::ResetAndApply() {
  if (_holder.i == 0 && _currentInstance) return;
  _holder.i = 0;
  Apply();
}

void PartTuner::Set(int index) {
  // The same index is applied again when nothing is mounted, which includes the time while its
  // load is still running.
  if (index == _holder.i && _currentInstance) return;
  _holder.i = index;
  Apply();
}

void PartTuner::SetFromJson(std::string_view json) {
  if (auto parsed = ParseHolder<PartHolder>(json, Name())) Set(parsed->i);
}

void PartTuner::SetFromPeerJson(std::string_view json) {
  // With 3 parts, a peer's index 7 becomes 2 here instead of falling back to 0 in Apply.
  if (auto parsed = ParseHolder<PartHolder>(json, Name())) Set(std::clamp(parsed->i, 0, std::max(PartsCount() - 1, 0)));
}
