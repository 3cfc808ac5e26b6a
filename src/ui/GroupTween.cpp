/*
 * Fades a canvas group by turning the eased progress of the shared one-shot run into an alpha
 * between two ends, refreshing the group's input state with each alpha it writes.
 */
#include "ui/GroupTween.h"

#include "engine/core/GameObject.h"

namespace UITween {

void GroupTween::CheckInteraction(engine::CanvasGroup& group, float threshold) {
  bool on = group.alpha() >= threshold;
  group.SetInteractable(on);
  group.SetBlocksRaycasts(on);
}

void GroupTween::Awake() {
  _graphic = GetComponent<engine::CanvasGroup>();
  // Both ends follow from `_appear` alone and replace the values held in the fields: true fades 0
  // to 1, false 1 to 0.
  _startAlpha = _appear ? 0.0f : 1.0f;
  _endAlpha = _appear ? 1.0f : 0.0f;
  if (_graphic) CheckInteraction(*_graphic, interactableThreshold);
}

void GroupTween::OnEnable() {
  if (_resetOnEnable) ApplyAlpha(_startAlpha);
  if (_onEnable) Animate();
}

void GroupTween::ApplyAlpha(float alpha) {
  if (!_graphic) return;
  _graphic->SetAlpha(alpha);
  CheckInteraction(*_graphic, interactableThreshold);
}

void GroupTween::Animate() {
  Restart(
      false, [this](float k) { ApplyAlpha(_startAlpha + (_endAlpha - _startAlpha) * k); },
      [this] { ApplyAlpha(_endAlpha); });
}

}  // namespace UITween
