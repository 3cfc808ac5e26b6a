/*
 * Connects ten sliders to the geometry of one WheelbaseTuner. Select stores the tuner and a
 * snapshot and fills the sliders; each slider move then goes through OnChanged, which applies all
 * the values to the car and reports the price. Price compares the held geometry with that
 * snapshot.
 */
#include "tuning/WheelbaseUIElement.h"

#include "engine/core/GameObject.h"

// ResetAxle relies on this order: front values at even positions, rear values at odd ones.
std::array<std::pair<engine::Slider*, WheelbaseUIElement::Field>, 10> WheelbaseUIElement::Sliders() const {
  return {{{frontCamber.get(), &WheelbaseHolder::fCamb},
           {rearCamber.get(), &WheelbaseHolder::rCamb},
           {frontSuspensionDistances.get(), &WheelbaseHolder::fDist},
           {rearSuspensionDistances.get(), &WheelbaseHolder::rDist},
           {frontOffset.get(), &WheelbaseHolder::fOfs},
           {rearOffset.get(), &WheelbaseHolder::rOfs},
           {frontWidth.get(), &WheelbaseHolder::fWid},
           {rearWidth.get(), &WheelbaseHolder::rWid},
           {frontRadius.get(), &WheelbaseHolder::fRad},
           {rearRadius.get(), &WheelbaseHolder::rRad}}};
}

void WheelbaseUIElement::OnEnable() {
  for (auto [slider, field] : Sliders())
    if (slider) slider->onValueChanged.Add(this, &WheelbaseUIElement::SliderMoved);
}

void WheelbaseUIElement::OnDisable() {
  for (auto [slider, field] : Sliders())
    if (slider) slider->onValueChanged.Remove(this, &WheelbaseUIElement::SliderMoved);
}

void WheelbaseUIElement::Select(TuningShop::UIController& uiController, ITuner* tuner) {
  Open(uiController);
  auto* wheelbase = dynamic_cast<WheelbaseTuner*>(tuner);
  if (!wheelbase) {
    Refuse("WheelbaseTuner");
    return;
  }
  _currentTuner = wheelbase;
  _wasBase = Snapshot<WheelbaseHolder>(*wheelbase);
  SetValuesFromCar();
  WriteCaption(text.GetLocalizedString());
}

void WheelbaseUIElement::Deselect() { gameObject()->SetActive(false); }

void WheelbaseUIElement::SetValuesFromCar() {
  if (!_currentTuner) return;
  // An event raised while the bounds change would make OnChanged write sliders that are not filled
  // yet back to the car.
  igroneEvents = true;
  _currentTuner->Initialize();
  const WheelbaseHolder& held = _currentTuner->holder();
  for (auto [slider, field] : Sliders()) {
    if (!slider) continue;
    slider->SetMinValue(_currentTuner->minValue.*field);
    slider->SetMaxValue(_currentTuner->maxValue.*field);
    slider->SetValueWithoutNotify(held.*field);
  }
  igroneEvents = false;
}

void WheelbaseUIElement::OnChanged() {
  if (igroneEvents || !_currentTuner) return;
  // Starting from the held geometry lets a value without a slider keep its setting.
  WheelbaseHolder held = _currentTuner->holder();
  for (auto [slider, field] : Sliders())
    if (slider) held.*field = slider->value();
  _currentTuner->Apply(held);
  ReportPrice(_currentTuner.get());
}

void WheelbaseUIElement::ResetValues() {
  if (!_currentTuner) return;
  _currentTuner->Apply(_currentTuner->DefaultValue());
  ReportPrice(_currentTuner.get());
  // The sliders still show the old values, so they are read back from the tuner.
  SetValuesFromCar();
}

void WheelbaseUIElement::ResetAxle(bool front) {
  if (!_currentTuner) return;
  auto sliders = Sliders();
  // Front visits 0, 2, 4, 6, 8 and rear 1, 3, 5, 7, 9. The sliders change silently, so the single
  // OnChanged below applies the whole axle at once.
  for (std::size_t i = front ? 0 : 1; i < sliders.size(); i += 2)
    if (auto [slider, field] = sliders[i]; slider) slider->SetValueWithoutNotify(_currentTuner->DefaultValue().*field);
  OnChanged();
  ReportPrice(_currentTuner.get());
}

void WheelbaseUIElement::ResetFront() { ResetAxle(true); }

void WheelbaseUIElement::ResetRear() { ResetAxle(false); }

int WheelbaseUIElement::Price() {
  if (!_currentTuner) return 0;
  _currentTuner->Initialize();
  // A flat price however many values differ; moving them back to exactly the snapshot makes it 0
  // again.
  return _currentTuner->holder() == _wasBase ? 0 : 500;
}
