/*
 * Runs the loaders on this object in turn and eases a progress bar towards the value they report.
 * Awake collects the loaders and starts LoadGame, which takes each one through its steps across
 * frames. Meanwhile LateUpdate moves the bar, so the chain and the bar meet only in the target
 * that UpdateUI sets.
 */
#include "startup/LoadingStack.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "startup/Loader.h"

namespace {

/// An optional loader's steps: an exception counts as its failure, so it cannot freeze the start.
engine::AsyncTask<bool> RunGuarded(engine::Ref<Loader> loader) {
  bool result = false;
  std::exception_ptr error;
  try {
    co_await loader->StartProgress();
    // The handle is tested again after an await, as the loader may have been destroyed while this
    // was suspended.
    if (loader) result = co_await loader->UpdateProgress();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    engine::Debug::LogException(error);
    result = false;
    error = nullptr;
  }
  if (!loader) co_return false;
  // EndProgress runs even after a failed step, so the loader does not stay active.
  try {
    co_await loader->EndProgress();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    engine::Debug::LogException(error);
    co_return false;
  }
  co_return result;
}

}  // namespace

void LoadingStack::UpdateUI(float progress, const std::string& text) {
  targetProgress_ = progress * 100.0f;
  if (progressText) progressText->SetText(text);
}

float LoadingStack::barValue() const { return progressBar ? progressBar->value() : barValue_; }

float LoadingStack::StepBar(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // With smoothTime 0.25, a move from 80 back to 20 uses 0.15 seconds.
  float time = target < current ? smoothTime * 0.6f : smoothTime;
  return engine::Mathf::SmoothDamp(current, target, velocity, time, engine::Mathf::Infinity, deltaTime);
}

void LoadingStack::Awake() {
  for (Loader* loader : GetComponents<Loader>()) loaders_.emplace_back(loader);
  LoadGame(engine::Ref<LoadingStack>(this)).Forget();
}

void LoadingStack::LateUpdate() {
  float value = StepBar(barValue(), targetProgress_, currentVelocity_, smoothTime, engine::Time::deltaTime());
  barValue_ = value;
  if (progressBar) progressBar->SetValue(value);
}

// Static with a handle, so a stack destroyed mid-chain (its scene replaced) just ends the chain.
engine::AsyncTask<void> LoadingStack::LoadGame(engine::Ref<LoadingStack> self) {
  self->failed_ = false;
  for (size_t i = 0; self && i < self->loaders_.size(); ++i) {
    engine::Ref<Loader> loader = self->loaders_[i];
    // The enabled state is read when the loader's turn comes, so an earlier loader can still
    // switch off a later one.
    if (!loader || !loader->enabled()) continue;
    loader->SetStack(self.get());
    // This and the name are read before the awaits, so both stay usable if the loader is destroyed
    // meanwhile.
    const bool required = loader->RequireSuccess();
    const std::string typeName = loader->TypeName();
    engine::Debug::Log("[LoadingStack] Running " + typeName + ".");
    bool result = false;
    if (required) {
      // A required loader's exception ends the chain (and is logged as unobserved).
      co_await loader->StartProgress();
      // If the loader is destroyed during StartProgress, result stays false and the chain fails.
      if (loader) result = co_await loader->UpdateProgress();
      if (loader) co_await loader->EndProgress();
    } else {
      result = co_await RunGuarded(loader);
    }
    if (!self) co_return;
    if (required && !result) {
      engine::Debug::LogError(typeName + " failed");
      self->failed_ = true;
      co_return;
    }
  }
  if (self) engine::SceneManager::LoadScene(self->nextScene);
}
