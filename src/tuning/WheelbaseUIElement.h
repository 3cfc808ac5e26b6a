#pragma once

#include <array>

#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Slider.h"
#include "tuning/ShopElement.h"
#include "tuning/WheelbaseTuner.h"

/// The wheel geometry panel: ten sliders within the tuner's bounds and three reset buttons.
class WheelbaseUIElement : public TuningShop::ShopElement {
 public:
  engine::LocalizedPhrase text;
  engine::Ref<engine::Slider> frontCamber, rearCamber, frontSuspensionDistances, rearSuspensionDistances, frontOffset,
      rearOffset, frontWidth, rearWidth, frontRadius, rearRadius;

  void Select(TuningShop::UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  std::string Type() const override { return "WheelbaseTuner"; }
  int Price() override;

  void SetValuesFromCar();
  /// The ten slider values become the held geometry.
  void OnChanged();
  void ResetValues();
  void ResetFront();
  void ResetRear();

  void OnEnable() override;
  void OnDisable() override;

 private:
  using Field = float WheelbaseHolder::*;
  /// Each slider with its geometry value, front ones first in each pair.
  std::array<std::pair<engine::Slider*, Field>, 10> Sliders() const;
  void ResetAxle(bool front);
  void SliderMoved(float) { OnChanged(); }

  engine::Ref<WheelbaseTuner> _currentTuner;
  WheelbaseHolder _wasBase;
  bool igroneEvents = false;
};
