#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace UITween {

/// Fades a canvas group continuously towards a target alpha, a fraction of the gap per frame.
class GroupTweenLerp : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> _graphic;
  /// Deactivates the object once the alpha is 0.
  bool _disableOnEnd = false;
  float interactableThreshold = 0.5f;
  float _speed = 0.75f;
  float _targetAlpha = 0;

  /// Takes the object's canvas group when none is set (adding one when the object has none).
  void Awake() override;
  void Update() override;

  /// New target alpha.
  void SetAlpha(float target) { _targetAlpha = target; }
};

}  // namespace UITween
