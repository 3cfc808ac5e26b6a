/*
 * Runs the tint panel. Opening it remembers the tuner and a copy of its value, each slider move
 * writes into the tuner's holder and applies it at once, and the price comes from comparing the
 * live value with that copy.
 */
#include "tuning/GlassUIElement.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace TuningShop {

void GlassUIElement::Select(UIController& uiController, ITuner* tuner) {
  // Returning here keeps the snapshot from being retaken and the slider handler from being added
  // twice.
  if (gameObject()->activeSelf()) return;
  Open(uiController);
  auto* glass = dynamic_cast<GlassTuner*>(tuner);
  if (!glass) {
    Refuse("GlassTuner");
    return;
  }
  _currentTuner = glass;
  _wasPaint = Snapshot<GlassTuner::GlassHolder>(*glass);
  if (_slider) {
    // Set without notifying, so that showing the current value does not run OnValueChanged.
    _slider->SetValueWithoutNotify(glass->Value());
    _slider->onValueChanged.Add(this, &GlassUIElement::OnValueChanged);
  }
  Caption();
}

void GlassUIElement::Deselect() {
  gameObject()->SetActive(false);
  if (_slider) _slider->onValueChanged.Remove(this, &GlassUIElement::OnValueChanged);
}

void GlassUIElement::OnValueChanged(float newValue) {
  if (!_currentTuner) return;
  _currentTuner->holder().v = newValue;
  _currentTuner->Apply();
  ReportPrice(_currentTuner.get());
  Caption();
}

void GlassUIElement::Caption() {
  if (_currentTuner) WriteCaption(engine::Format("{0}: {1:F0}%", text.GetLocalizedString(), _currentTuner->Value() * 100));
}

int GlassUIElement::Price() {
  // Moving the slider back to exactly the opening value makes the change free again.
  if (!_currentTuner || _currentTuner->Value() == _wasPaint.v) return 0;
  return 100;
}

}  // namespace TuningShop
