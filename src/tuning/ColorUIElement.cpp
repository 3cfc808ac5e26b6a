/*
 * Runs the body paint panel. Select binds it to a paint tuner, takes a snapshot of the paint as
 * the baseline for the price and loads the pickers. From then on picker and toggle changes are
 * applied to the tuner at once and the price is reported, until Deselect hides the panel and drops
 * the subscriptions.
 */
#include "tuning/ColorUIElement.h"

#include "engine/core/GameObject.h"

namespace TuningShop {

namespace {

// The result points into the vector, so the types must not be added to or removed while
// _currentPaintType is in use. An index out of range gives null, which costs 0 and is not
// two-tone.
const PaintType* TypeAt(const std::vector<PaintType>& types, int index) {
  return index >= 0 && index < static_cast<int>(types.size()) ? &types[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// A true result also vouches for _colorSelector2, which OnColorChanged and ChangeType then
// dereference without a test of their own.
bool ColorUIElement::IsChame() const {
  return _colorSelector2 && _currentPaintType && _currentPaintType->Distortion == PaintType::ColorDistortion::Chameleon;
}

void ColorUIElement::ShowSecondPicker() {
  if (_colorSelector2) _colorSelector2->gameObject()->SetActive(IsChame());
}

void ColorUIElement::Select(UIController& uiController, ITuner* tuner) {
  // A panel that is already open ignores the call, which keeps the listeners from being added
  // twice and the price baseline from moving.
  if (gameObject()->activeSelf()) return;
  Open(uiController);
  auto* paint = dynamic_cast<PaintTuner*>(tuner);
  if (!paint) {
    Refuse("PaintTuner");
    return;
  }
  _currentTuner = paint;
  _wasPaint = Snapshot<PaintHolder>(*paint);
  int t = paint->holder().t;
  _currentPaintType = TypeAt(_paintTypes, t);
  ShowSecondPicker();
  // The pickers are set before the listeners are added: Set raises OnColorChanged, and merely
  // opening the panel would otherwise apply paint.
  if (_colorSelector) _colorSelector->Set(paint->Color());
  if (_colorSelector2) _colorSelector2->Set(paint->Color2());
  if (_colorSelector) _colorSelector->OnColorChanged.Add(this, &ColorUIElement::OnColorChanged);
  if (_colorSelector2) _colorSelector2->OnColorChanged.Add(this, &ColorUIElement::OnColorChanged2);
  if (!_toggles.empty() && t >= 0 && t < static_cast<int>(_paintTypes.size()) &&
      t < static_cast<int>(_toggles.size()) && _toggles[static_cast<std::size_t>(t)]) {
    // While the flag is up, ChangeType and OnColorChanged return at once, so showing the current
    // type cannot repaint the car.
    ignoreEvents = true;
    _toggles[static_cast<std::size_t>(t)]->SetIsOn(true);
    ignoreEvents = false;
  }
  WriteCaption(text.GetLocalizedString());
}

void ColorUIElement::Deselect() {
  gameObject()->SetActive(false);
  if (_colorSelector) _colorSelector->OnColorChanged.Remove(this, &ColorUIElement::OnColorChanged);
  if (_colorSelector2) _colorSelector2->OnColorChanged.Remove(this, &ColorUIElement::OnColorChanged2);
}

void ColorUIElement::OnColorChanged(engine::Color color) {
  if (ignoreEvents || !_currentTuner) return;
  int t = _currentTuner->holder().t;
  // For a two-tone type the event's own colour is not used. Both pickers are read, so an event
  // from either one sends the complete pair.
  if (IsChame())
    _currentTuner->Apply(_colorSelector->color(), _colorSelector2->color(), t);
  else
    _currentTuner->Apply(color, t);
  ReportPrice(_currentTuner.get());
}

void ColorUIElement::OnColorChanged2(engine::Color color) { OnColorChanged(color); }

void ColorUIElement::ChangeType(int type) {
  if (ignoreEvents || _paintTypes.empty() || !_currentTuner) return;
  _currentPaintType = TypeAt(_paintTypes, type);
  ShowSecondPicker();
  if (IsChame())
    _currentTuner->Apply(_colorSelector->color(), _colorSelector2->color(), type);
  else
    _currentTuner->Apply(_currentTuner->holder().Color(), type);
  ReportPrice(_currentTuner.get());
}

int ColorUIElement::Price() {
  if (!_currentTuner) return 0;
  // Compares with the paint at opening, so going back to it costs nothing again. Otherwise the
  // full price of the type is due, even when only the colour differs.
  if (_currentTuner->holder() == _wasPaint) return 0;
  return _currentPaintType ? _currentPaintType->Price : 0;
}

}  // namespace TuningShop
