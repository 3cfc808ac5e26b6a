/*
 * Shows a label at zero progress, then awaits the warm-up of the next scene and yields its result,
 * redrawing the label on each progress report.
 */
#include "startup/ShadersLoader.h"

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/core/Format.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "settings/SettingsManager.h"

engine::AsyncTask<bool> ShadersLoader::UpdateProgress() {
  const std::string text = shadersCompilation.GetLocalizedString();
  UpdateUI(0.0f, text);
  engine::Ref<ShadersLoader> self(this);
  // The callback tests its Ref first, so a report that arrives after this loader is destroyed is
  // ignored.
  auto onProgress = [self, text](float fraction, int completed, int total) {
    if (self) self->UpdateUI(fraction, engine::Format("{0} ({1}/{2})", text, completed, total));
  };
  bool result = co_await SceneGraphicsStateWarmup::WarmUpSceneAsync(
      NextScene(), SettingsManager::GetSelectedQuality(), onProgress, engine::GetCancellationTokenOnDestroy(this));
  co_return result;
}
