#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

/// A label that shows its slider's value as a number, scaled and rounded, or a text for zero.
class Vexa_UISliderTextReader : public engine::MonoBehaviour {
 public:
  /// Values up to this count as zero for `zeroText`.
  static constexpr float ZeroThreshold = 0.001f;

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> tmpText;
  float multiplier = 1;
  int numbersAfter = 1;
  bool useTextOnZero = false;
  engine::LocalizedPhrase zeroText;

  /// Shows the slider's current value.
  void UpdateText();
  void OnChanged(float value);

  /// multiplier x value, rounded half to even to that many decimals, in the current culture.
  static std::string NumberText(float value, float multiplier, int numbersAfter);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Slider> subscribed_;
};
