#include "menu/ShadersCompilerUI.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void ShadersCompilerUI::UpdateUI(float progress, const std::string& text) {
  targetProgress = progress * 100;
  if (progressText) progressText->SetText(text);
}

void ShadersCompilerUI::LateUpdate() {
  if (!progressBar) return;
  const float current = progressBar->value();
  // A bar that has to go back does it quicker, so a new scene's share does not crawl.
  const float time = targetProgress < current ? 0.6f * smoothTime : smoothTime;
  progressBar->SetValueWithoutNotify(engine::Mathf::SmoothDamp(current, targetProgress, currentVelocity, time,
                                                                   engine::Mathf::Infinity, engine::Time::deltaTime()));
}
