/*
 * Starts the panel at alpha 0 on each enable and eases it to 1 over one second of scaled time.
 */
#include "race/LN_UIFade.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

void LN_UIFade::OnEnable() {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(0);
  StartCoroutine(FadeIn());
}

// Disabling alone would let the routine run on.
void LN_UIFade::OnDisable() { StopAllCoroutines(); }

engine::Routine LN_UIFade::FadeIn() {
  for (float t = 0; t < 1; t += engine::Time::deltaTime()) {
    if (!canvasGroup) co_return;
    float a = canvasGroup->alpha();
    // Each step closes part of the remaining gap, so full alpha is only certain from the
    // assignment after the loop.
    canvasGroup->SetAlpha(a + (1 - a) * engine::Mathf::Clamp01(5 * engine::Time::deltaTime()));
    co_yield nullptr;
  }
  if (canvasGroup) canvasGroup->SetAlpha(1);
}
