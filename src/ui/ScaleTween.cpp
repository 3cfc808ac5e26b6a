/*
 * Scales a rectangle between two scales, with `_ended` choosing the direction of each run.
 */
#include "ui/ScaleTween.h"

#include "engine/core/GameObject.h"

namespace UITween {

void ScaleTween::Awake() {
  if (!_rectTransform) _rectTransform = engine::RectTransform::Ensure(gameObject());
}

void ScaleTween::ApplyScale(const engine::Vector3& scale) {
  if (_rectTransform) _rectTransform->transform()->SetLocalScale(scale);
}

void ScaleTween::OnEnable() {
  // Has to read the scale before the reset below overwrites it with the start scale.
  if (_getScaleOnEnable && _rectTransform) _endScale = _rectTransform->transform()->localScale();
  if (_resetOnEnable) ApplyScale(_startScale);
  if (_resetStateOnEnable) _ended = false;
  if (_onEnable) Animate();
}

void ScaleTween::Animate() {
  bool backwards = _ended;
  Restart(
      backwards, [this](float k) { ApplyScale(_startScale + (_endScale - _startScale) * k); },
      [this, backwards] {
        ApplyScale(backwards ? _startScale : _endScale);
        // Flips only when a run completes; calling Animate midway repeats the same direction.
        _ended = !_ended;
      });
}

}  // namespace UITween
