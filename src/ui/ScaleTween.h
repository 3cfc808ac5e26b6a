#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/Easing.h"
#include "ui/OneShotTween.h"
#include "engine/ui/RectTransform.h"

namespace UITween {

/// Scales a rectangle from the start scale to the end scale, and back on the next run.
class ScaleTween : public OneShotTween<ScaleTween> {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;
  bool _onEnable = true;
  bool _resetOnEnable = true;
  bool _resetStateOnEnable = true;
  bool _disableOnEnd = false;
  /// Takes the current local scale as the end scale each time the component is enabled.
  bool _getScaleOnEnable = false;
  engine::Vector3 _startScale = engine::Vector3::one();
  engine::Vector3 _endScale = engine::Vector3::one();
  float _delay = 0;
  float _duration = 0.75f;
  Easing::EasingMode _easingMode = Easing::EasingMode::QuinticOut;
  bool _ended = false;

  void Awake() override;
  void OnEnable() override;

  void Animate();

 private:
  void ApplyScale(const engine::Vector3& scale);
};

}  // namespace UITween
