#pragma once

#include "engine/core/Ref.h"
#include "ui/Easing.h"
#include "engine/ui/Graphic.h"
#include "ui/OneShotTween.h"

namespace UITween {

/// Fades one graphic's alpha once: in from 0 to its design alpha (`_appear`), or out to 0.
class AlphaTween : public OneShotTween<AlphaTween> {
 public:
  engine::Ref<engine::Graphic> _graphic;
  bool _onEnable = true;
  bool _resetOnEnable = true;
  bool _disableOnEnd = false;
  bool _appear = true;
  float _delay = 0;
  float _duration = 0.75f;
  Easing::EasingMode _easingMode = Easing::EasingMode::QuinticOut;
  float _startAlpha = 0;
  float _endAlpha = 0;

  void Awake() override;
  void OnEnable() override;

  /// Restarts the fade (a run in progress stops first).
  void Animate();

 private:
  void ApplyAlpha(float alpha);
};

}  // namespace UITween
