#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/Easing.h"
#include "ui/OneShotTween.h"
#include "engine/ui/RectTransform.h"

namespace UITween {

/// Moves a rectangle's anchored position from start to end, and back on the next run.
class PositionTween : public OneShotTween<PositionTween> {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;
  bool _onEnable = true;
  bool _resetOnEnable = true;
  bool _resetStateOnEnable = true;
  bool _disableOnEnd = false;
  engine::Vector2 _startPosition;
  engine::Vector2 _endPosition;
  float _delay = 0;
  float _duration = 0.75f;
  Easing::EasingMode _easingMode = Easing::EasingMode::QuinticOut;
  /// Set after a run to the end: the next run goes back.
  bool _ended = false;

  void Awake() override;
  void OnEnable() override;

  void Animate();
};

}  // namespace UITween
