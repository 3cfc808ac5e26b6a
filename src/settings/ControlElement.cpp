/*
 * Keeps a control's position, scale and opacity in step between memory, the scene and the stored
 * layout. Enabling captures the design values once, replaces them with whatever is stored for the
 * id, then pushes the result to the transform. The setters change the working value, apply it and
 * write it back.
 */
#include "settings/ControlElement.h"

#include "engine/core/Transform.h"
#include "settings/ControlLayout.h"

void ControlElement::EnsureDefaults() {
  if (_defaultsCached) return;
  _defaultsCached = true;
  if (!_targetTransform) _targetTransform = engine::RectTransform::Ensure(gameObject());
  _initialPosition = _targetTransform->anchoredPosition();
  _initialScale = _targetTransform->transform()->localScale().x;
  _initialAlpha = _canvasGroup ? _canvasGroup->alpha() : 1.0f;
  _position = _initialPosition;
  _scale = 1;
  _alpha = _initialAlpha;
}

void ControlElement::OnEnable() {
  EnsureDefaults();
  // The working values double as fallbacks inside Load, so the design layout must be captured
  // first; a miss writes that layout out.
  if (!ControlLayout::Load(_idName, _position, _scale, _alpha)) SaveAll();
  ApplyToTransform();
}

void ControlElement::ApplyToTransform() {
  if (!_targetTransform) return;
  _targetTransform->SetAnchoredPosition(_position);
  // The working scale is relative: a design scale of 0.5 with a working scale of 1.2 gives 0.6 on
  // all three axes.
  const float scale = _initialScale * _scale;
  _targetTransform->transform()->SetLocalScale({scale, scale, scale});
  if (_canvasGroup) _canvasGroup->SetAlpha(_alpha);
}

void ControlElement::SetPosition(const engine::Vector2& position) {
  _position = position;
  if (_targetTransform) _targetTransform->SetAnchoredPosition(_position);
  ControlLayout::SavePosition(_idName, _position.x, _position.y);
}

void ControlElement::SetScale(float scale) {
  _scale = scale;
  ApplyToTransform();
  SaveAll();
}

void ControlElement::SetAlpha(float alpha) {
  _alpha = alpha;
  ApplyToTransform();
  SaveAll();
}

void ControlElement::ResetToDefault() {
  EnsureDefaults();
  _position = _initialPosition;
  _scale = 1;
  _alpha = _initialAlpha;
  ApplyToTransform();
  SaveAll();
}

void ControlElement::SaveAll() { ControlLayout::Save(_idName, _position.x, _position.y, _scale, _alpha); }
