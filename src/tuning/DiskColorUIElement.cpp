/*
 * Runs the wheel paint panel. Select binds it to a wheel paint tuner, takes a snapshot of the
 * paint and loads both pickers. Colour and type changes then meet in ApplyPickers, which sends
 * both colours and the type together and reports the price. Deselect hides the panel and removes
 * the listeners that Select added.
 */
#include "tuning/DiskColorUIElement.h"

#include "engine/core/GameObject.h"

namespace TuningShop {

void DiskColorUIElement::Select(UIController& uiController, ITuner* tuner) {
  // Returning here while the panel is open avoids double subscriptions and keeps the first
  // snapshot as the price baseline.
  if (gameObject()->activeSelf()) return;
  Open(uiController);
  auto* paint = dynamic_cast<DiskPaintTuner*>(tuner);
  if (!paint) {
    Refuse("DiskPaintTuner");
    return;
  }
  _currentTuner = paint;
  _wasPaint = Snapshot<PaintHolder>(*paint);
  int t = paint->holder().t;
  int count = static_cast<int>(_paintTypes.size());
  _currentPaintType = t >= 0 && t < count ? &_paintTypes[static_cast<std::size_t>(t)] : nullptr;
  // Loading the pickers raises their colour events, so this comes before the listeners are added.
  // Opening the panel then applies nothing.
  if (_colorSelector) _colorSelector->Set(paint->Color());
  if (_colorSelector2) _colorSelector2->Set(paint->Color2());
  if (_colorSelector) _colorSelector->OnColorChanged.Add(this, &DiskColorUIElement::OnColorChanged);
  if (_colorSelector2) _colorSelector2->OnColorChanged.Add(this, &DiskColorUIElement::OnColorChanged2);
  // Paint type 0 leaves the toggles as they stand.
  if (t >= 1 && t < count && t < static_cast<int>(_toggles.size()) && _toggles[static_cast<std::size_t>(t)]) {
    ignoreEvents = true;
    _toggles[static_cast<std::size_t>(t)]->SetIsOn(true);
    ignoreEvents = false;
  }
  WriteCaption(text.GetLocalizedString());
}

void DiskColorUIElement::Deselect() {
  gameObject()->SetActive(false);
  if (_colorSelector) _colorSelector->OnColorChanged.Remove(this, &DiskColorUIElement::OnColorChanged);
  if (_colorSelector2) _colorSelector2->OnColorChanged.Remove(this, &DiskColorUIElement::OnColorChanged2);
}

void DiskColorUIElement::ApplyPickers(int type) {
  // One Apply writes both wheel slots, so both pickers are needed. If one is missing, nothing is
  // applied and no price is reported.
  if (!_currentTuner || !_colorSelector || !_colorSelector2) return;
  _currentTuner->Apply(_colorSelector->color(), _colorSelector2->color(), type);
  ReportPrice(_currentTuner.get());
}

void DiskColorUIElement::OnColorChanged(engine::Color) {
  // Passes the type already held, so a new colour never changes the paint type.
  if (_currentTuner) ApplyPickers(_currentTuner->holder().t);
}

void DiskColorUIElement::OnColorChanged2(engine::Color) {
  if (_currentTuner) ApplyPickers(_currentTuner->holder().t);
}

void DiskColorUIElement::ChangeType(int type) {
  int count = static_cast<int>(_paintTypes.size());
  // Set before ApplyPickers, so that Price() already answers for the new type when the price is
  // reported. With three types, type 3 gives null and a price of 0.
  _currentPaintType = type >= 0 && type < count ? &_paintTypes[static_cast<std::size_t>(type)] : nullptr;
  ApplyPickers(type);
}

int DiskColorUIElement::Price() {
  if (!_currentTuner || _currentTuner->holder() == _wasPaint) return 0;
  return _currentPaintType ? _currentPaintType->Price : 0;
}

}  // namespace TuningShop
