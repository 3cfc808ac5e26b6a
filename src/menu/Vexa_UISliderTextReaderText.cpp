/*
 * Picks a label's phrase by slider step, on enable and on each change; the event's argument is
 * ignored and the slider is read instead.
 */
#include "menu/Vexa_UISliderTextReaderText.h"

#include <cmath>

#include "engine/core/LogCategory.h"

namespace {
constexpr engine::LogCategory kLog("Vexa_UISliderTextReaderText");
}

void Vexa_UISliderTextReaderText::UpdateText() {
  if (!slider || !tmpText) return;
  // Cuts towards zero, so 2.9 picks phrase 2 and -0.4 still picks phrase 0. The negated test below
  // also turns NaN away before the cast to an index.
  const float step = std::trunc(slider->value());
  // A value without a phrase keeps the label as it is rather than naming the wrong step.
  if (!(step >= 0 && step < static_cast<float>(values.size()))) {
    kLog.Warning("No phrase for the slider's value");
    return;
  }
  tmpText->SetText(values[static_cast<std::size_t>(step)].GetLocalizedString());
}

void Vexa_UISliderTextReaderText::OnChanged(float) { UpdateText(); }

void Vexa_UISliderTextReaderText::OnEnable() {
  if (!slider) return;
  subscribed_ = slider;
  slider->onValueChanged.Add(this, &Vexa_UISliderTextReaderText::OnChanged);
  UpdateText();
}

void Vexa_UISliderTextReaderText::OnDisable() {
  if (subscribed_) subscribed_->onValueChanged.Remove(this, &Vexa_UISliderTextReaderText::OnChanged);
  subscribed_.reset();
}
