/*
 * Formats a slider's value into a label along two paths that meet in UpdateUI: the slider's change
 * event while the component is enabled, and a comparison in Update that catches values set
 * silently.
 */
#include "menu/SliderText.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCategory.h"

namespace {
constexpr engine::LogCategory kLog("SliderText");
}

void SliderText::Awake() {
  if (!text) text = gameObject()->GetComponent<engine::Text>();
}

void SliderText::UpdateUI(float value) {
  if (!text) return;
  std::string number;
  try {
    number = engine::FormatArg(value).ToString(format);
  } catch (const std::invalid_argument&) {
    // A broken format in the scene data must not take the menu down.
    kLog.Error("Bad number format \"" + format + "\"");
    return;
  }
  text->SetText(prefix + number + postfix);
}

void SliderText::OnEnable() {
  if (!slider) return;
  // Remembers the slider actually subscribed to, so OnDisable unsubscribes from that one even if
  // the slider field was reassigned meanwhile.
  subscribed_ = slider;
  slider->onValueChanged.Add(this, &SliderText::UpdateUI);
  UpdateUI(slider->value());
}

void SliderText::OnDisable() {
  if (subscribed_) subscribed_->onValueChanged.Remove(this, &SliderText::UpdateUI);
  subscribed_.reset();
}

void SliderText::Update() {
  if (!slider || slider->value() == prevValue) return;
  prevValue = slider->value();
  UpdateUI(prevValue);
}
