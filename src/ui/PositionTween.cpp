/*
 * Slides a rectangle between two anchored positions, with `_ended` choosing the direction of each
 * run.
 */
#include "ui/PositionTween.h"

#include "engine/core/GameObject.h"

namespace UITween {

void PositionTween::Awake() {
  if (!_rectTransform) _rectTransform = engine::RectTransform::Ensure(gameObject());
}

void PositionTween::OnEnable() {
  if (_resetOnEnable && _rectTransform) _rectTransform->SetAnchoredPosition(_startPosition);
  if (_resetStateOnEnable) _ended = false;
  if (_onEnable) Animate();
}

void PositionTween::Animate() {
  // Fixed for the whole run. `_ended` flips only in the finish step, so calling Animate again
  // midway restarts in the same direction.
  bool backwards = _ended;
  Restart(
      backwards,
      [this](float k) {
        if (_rectTransform) _rectTransform->SetAnchoredPosition(_startPosition + (_endPosition - _startPosition) * k);
      },
      [this, backwards] {
        if (_rectTransform) _rectTransform->SetAnchoredPosition(backwards ? _startPosition : _endPosition);
        _ended = !_ended;
      });
}

}  // namespace UITween
