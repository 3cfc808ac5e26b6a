/*
 * Writes a slider's value into a label on enable, on each change event and whenever UpdateText is
 * called; NumberText does the scaling and rounding and depends on no component.
 */
#include "menu/Vexa_UISliderTextReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"

std::string Vexa_UISliderTextReader::NumberText(float value, float multiplier, int numbersAfter) {
  // The product stays single precision; the rounding works on its double value.
  double x = static_cast<double>(multiplier * value);
  const int digits = std::clamp(numbersAfter, 0, 15);
  // From 1e16 up a double has no fractional digits left to round. NaN and infinity fail this test
  // too and go on unrounded.
  if (std::fabs(x) < 1e16) {
    const double scale = std::pow(10.0, digits);
    // With the default rounding mode, ties go to the even neighbour: 0.25 with one decimal becomes
    // 2.5, then 2, and ends as 0.2.
    x = std::nearbyint(x * scale) / scale;
  }
  std::string text = engine::ToInvariantString(x);
  const std::string_view separator = engine::Culture::Current().numberDecimalSeparator;
  if (auto dot = text.find('.'); dot != std::string::npos && separator != ".")
    text.replace(dot, 1, separator);
  return text;
}

void Vexa_UISliderTextReader::UpdateText() {
  if (slider) OnChanged(slider->value());
}

void Vexa_UISliderTextReader::OnChanged(float value) {
  if (!slider || !tmpText) return;
  if (useTextOnZero && value <= ZeroThreshold)
    tmpText->SetText(zeroText.GetLocalizedString());
  else
    tmpText->SetText(NumberText(value, multiplier, numbersAfter));
}

void Vexa_UISliderTextReader::OnEnable() {
  if (!slider) return;
  subscribed_ = slider;
  slider->onValueChanged.Add(this, &Vexa_UISliderTextReader::OnChanged);
  UpdateText();
}

void Vexa_UISliderTextReader::OnDisable() {
  if (subscribed_) subscribed_->onValueChanged.Remove(this, &Vexa_UISliderTextReader::OnChanged);
  subscribed_.reset();
}
