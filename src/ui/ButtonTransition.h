#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicEffect.h"

namespace UITween {

/// Drives a button's visual effect rate: idle, selected, and a short flash on press or submit.
class ButtonTransition : public engine::MonoBehaviour,
                         public engine::ISelectHandler,
                         public engine::IDeselectHandler,
                         public engine::IPointerDownHandler,
                         public engine::ISubmitHandler {
 public:
  engine::Ref<engine::GraphicEffect> target;
  /// Effect layers the rate applies to (all four by default).
  int cullingMask = 15;
  float rateIdle = 0;
  float rateSelected = 0.5f;
  float rateSubmit = 1;
  float currentRate = 0;
  float targetRate = 0;
  bool isSelected = false;

  void Update() override;
  void OnSelect(engine::BaseEventData& e) override;
  void OnDeselect(engine::BaseEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnSubmit(engine::BaseEventData& e) override;

 private:
  engine::Routine SettleAfterSubmit();
};

}  // namespace UITween
