/*
 * Lets the player pick a part by numbered button and mounts it immediately. Select stores the
 * tuner and a copy of its index, which Price compares with the live one; Deselect removes the
 * buttons and the click handler.
 */
#include "tuning/PartUIElement.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

void PartUIElement::Select(TuningShop::UIController& uiController, ITuner* tuner) {
  Open(uiController);
  auto* part = dynamic_cast<PartTuner*>(tuner);
  if (!part) {
    engine::Debug::LogError("This function take ITuner only with type of PartTuner");
    return;
  }
  _currentTuner = part;
  _wasPart = Snapshot<PartTuner::PartHolder>(*part);
  if (_partUIBlock) {
    _partUIBlock->SetCount(part->PartsCount());
    // Removed before it is added, so selecting again without a Deselect does not run OnChanged
    // twice per click.
    _partUIBlock->OnClick.Remove(this, &PartUIElement::OnChanged);
    _partUIBlock->OnClick.Add(this, &PartUIElement::OnChanged);
  }
}

void PartUIElement::Deselect() {
  gameObject()->SetActive(false);
  if (_partUIBlock) {
    _partUIBlock->SetCount(0);
    _partUIBlock->OnClick.Remove(this, &PartUIElement::OnChanged);
  }
}

void PartUIElement::OnChanged(int newPart) {
  if (!_currentTuner) return;
  _currentTuner->holder().i = newPart;
  // Makes the coming Apply wait for the load, so the swap is done before the price is reported;
  // Apply sets the flag back itself.
  _currentTuner->_asyncNow = false;
  _currentTuner->Apply();
  ReportPrice(_currentTuner.get());
}

int PartUIElement::Price() {
  if (!_currentTuner || _currentTuner->holder().i == _wasPart.i) return 0;
  return 500;
}
