/*
 * Runs the graphics-state warm-up of scenes as a detached task and shows a progress screen
 * meanwhile. StartCompiling sets IsCompiling and gives the task a run number; WarmupScenes awaits
 * WarmScenes, which takes the scenes in order, and calls Finish however they end. Finish acts only
 * if its number still equals run_. The task holds a Ref to the component and tests it after each
 * wait, since the object may be destroyed in between.
 */
#include "menu/ShadersCompiler.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "menu/ShadersCompilerUI.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "settings/SettingsManager.h"

ShadersCompiler* ShadersCompiler::GetInstance() { return engine::FindObjectOfType<ShadersCompiler>(false); }

void ShadersCompiler::Awake() { SetState(false); }

void ShadersCompiler::OnDestroy() { cancel_.Cancel(); }

void ShadersCompiler::StartCompiling() {
  StartCompiling({engine::SceneManager::GetActiveScene().name()}, SettingsManager::GetSelectedQuality());
}

void ShadersCompiler::StartCompiling(const std::vector<std::string>& sceneNames, int qualityIndex) {
  if (IsCompiling) return;
  // Set before the task starts, so that if the task ends within this very call, Finish still
  // clears the flag last.
  IsCompiling = true;
  cancel_ = engine::CancellationTokenSource::CreateLinkedTokenSource(
      {engine::GetCancellationTokenOnDestroy(this)});
  // The increment comes first, so the first run gets 1. StopCompiling raises the number too, which
  // makes the one held by a running task stale.
  WarmupScenes(engine::Ref<ShadersCompiler>(this), sceneNames, qualityIndex, ++run_, cancel_.Token()).Forget();
}

void ShadersCompiler::StopCompiling() {
  // The running warm-up goes on unseen; the new run id keeps its end from closing a later run.
  ++run_;
  IsCompiling = false;
  SetState(false);
}

void ShadersCompiler::SetState(bool state) {
  if (canvas) canvas->SetEnabled(state);
  if (caster) caster->SetEnabled(state);
  if (ui) ui->SetEnabled(state);
}

void ShadersCompiler::UpdateUI(float progress, const std::string& text) {
  if (ui) ui->UpdateUI(progress, text);
}

void ShadersCompiler::Finish(int run) {
  // A stopped run must not hide the screen of the run started after it.
  if (run != run_) return;
  IsCompiling = false;
  SetState(false);
}

engine::AsyncTask<void> ShadersCompiler::WarmupScenes(engine::Ref<ShadersCompiler> self,
                                                      std::vector<std::string> sceneNames, int qualityIndex, int run,
                                                      engine::CancellationToken ct) {
  std::exception_ptr failure;
  try {
    co_await WarmScenes(self, std::move(sceneNames), qualityIndex, ct);
  } catch (...) {
    // Held back until the screen is closed and unused assets are released, then rethrown. Letting
    // it escape here would leave IsCompiling true and block later starts.
    failure = std::current_exception();
  }
  if (self) self->Finish(run);
  engine::Resources::UnloadUnusedAssets();
  if (failure) std::rethrow_exception(failure);
}

engine::AsyncTask<bool> ShadersCompiler::WarmScenes(engine::Ref<ShadersCompiler> self,
                                                    std::vector<std::string> sceneNames, int qualityIndex,
                                                    engine::CancellationToken ct) {
  const std::string caption = self->shadersCompilation.GetLocalizedString();
  const int count = static_cast<int>(sceneNames.size());
  for (int i = 0; i < count; ++i) {
    if (!self || ct.IsCancellationRequested()) co_return false;
    const std::string& scene = sceneNames[static_cast<size_t>(i)];
    auto collection = SceneGraphicsStateWarmup::LoadPending(qualityIndex, scene);
    // With nothing recorded and nothing to simulate, the scene is skipped without opening the
    // screen, yet it still counts as a share of the bar.
    if (!collection && !SceneGraphicsStateWarmup::WillSimulate(qualityIndex, scene)) continue;
    if (!self->canvas || !self->canvas->enabled()) {
      self->SetState(true);
      self->UpdateUI(static_cast<float>(i) / static_cast<float>(count), caption);
    }
    WarmUpProgress report = [self, i, count, caption](float progress, int done, int total) {
      // Scenes get equal shares of the bar: the second of four at half progress gives (1 + 0.5) /
      // 4 = 0.375.
      if (self) self->UpdateUI((static_cast<float>(i) + progress) / static_cast<float>(count),
                               engine::Format("{0} ({1}/{2})", caption, done, total));
    };
    const bool ok = collection
                        ? co_await SceneGraphicsStateWarmup::WarmUpAsync(collection, qualityIndex, scene, report, ct)
                        : co_await SceneGraphicsStateWarmup::SimulateAsync(qualityIndex, scene, report, ct);
    if (!ok) co_return false;
  }
  co_return true;
}
