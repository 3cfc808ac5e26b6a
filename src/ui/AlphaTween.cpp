/*
 * Works out the fade's two end alphas in Awake from the graphic's own colour, then runs between
 * them on enable or on request.
 */
#include "ui/AlphaTween.h"

#include "engine/core/GameObject.h"

namespace UITween {

void AlphaTween::Awake() {
  _graphic = GetComponent<engine::Graphic>();
  if (!_graphic) return;
  _graphic->SetEnabled(true);
  float alpha = _graphic->color().a;
  // With a design alpha of 0.8, appearing runs from 0 to 0.8 and disappearing from 0.8 to 0.
  _startAlpha = _appear ? 0 : alpha;
  _endAlpha = _appear ? alpha : 0;
}

void AlphaTween::OnEnable() {
  if (_resetOnEnable) ApplyAlpha(_startAlpha);
  if (_onEnable) Animate();
}

void AlphaTween::ApplyAlpha(float alpha) {
  if (!_graphic) return;
  engine::Color c = _graphic->color();
  c.a = alpha;
  _graphic->SetColor(c);
}

void AlphaTween::Animate() {
  Restart(
      false, [this](float k) { ApplyAlpha(_startAlpha + (_endAlpha - _startAlpha) * k); },
      [this] { ApplyAlpha(_endAlpha); });
}

}  // namespace UITween
