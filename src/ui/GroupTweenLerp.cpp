/*
 * Moves a canvas group's alpha towards its target each frame and updates the group's input state
 * to match.
 */
#include "ui/GroupTweenLerp.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "ui/GroupTween.h"
#include "ui/TweenTime.h"

namespace UITween {

void GroupTweenLerp::Awake() {
  if (_graphic) return;
  _graphic = GetComponent<engine::CanvasGroup>();
  if (!_graphic) _graphic = gameObject()->AddComponent<engine::CanvasGroup>();
}

void GroupTweenLerp::Update() {
  if (!_graphic) return;
  float alpha = _graphic->alpha();
  // At speed 0.75 a capped step of 1/30 s closes 2.5% of the gap.
  alpha += (_targetAlpha - alpha) * engine::Mathf::Clamp01(_speed * TweenTime::UnscaledStep());
  // Steps shrink with the gap, so the last stretch is snapped; the zero test below depends on it.
  if (std::abs(alpha - _targetAlpha) < 0.02f) alpha = _targetAlpha;
  _graphic->SetAlpha(alpha);
  GroupTween::CheckInteraction(*_graphic, interactableThreshold);
  if (_disableOnEnd && engine::Mathf::Approximately(_graphic->alpha(), 0)) gameObject()->SetActive(false);
}

}  // namespace UITween
