#pragma once

#include "core/Coroutine.h"
#include "core/MonoBehaviour.h"
#include "core/Ref.h"
#include "ui/CanvasGroup.h"
#include "ui/Easing.h"

namespace UITween {

/// Fades a canvas group once, and lets it take input only while its alpha is at least the threshold.
class GroupTween : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> _graphic;
  bool _onEnable = true;
  bool _resetOnEnable = true;
  bool _disableOnEnd = false;
  bool _appear = true;
  float interactableThreshold = 0.5f;
  float _delay = 0;
  float _duration = 0.75f;
  Easing::EasingMode _easingMode = Easing::EasingMode::QuinticOut;
  float _startAlpha = 0;
  float _endAlpha = 1;

  void Awake() override;
  void OnEnable() override;

  void Animate();
  void SetDelay(float delay) { _delay = delay; }
  void SetDuration(float duration) { _duration = duration; }

  /// The group takes input and blocks rays exactly when its alpha reaches the threshold.
  static void CheckInteraction(engine::CanvasGroup& group, float threshold);

 private:
  void ApplyAlpha(float alpha);
  engine::Coroutine run_;
};

}  // namespace UITween
