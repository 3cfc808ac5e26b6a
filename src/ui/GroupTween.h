#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/Easing.h"
#include "ui/OneShotTween.h"

namespace UITween {

/// Fades a canvas group once, and lets it take input only while its alpha is at least the threshold.
class GroupTween : public OneShotTween<GroupTween> {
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

  /// The group takes input and blocks rays exactly when its alpha reaches the threshold.
  static void CheckInteraction(engine::CanvasGroup& group, float threshold);

 private:
  void ApplyAlpha(float alpha);
};

}  // namespace UITween
