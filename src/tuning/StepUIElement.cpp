/*
 * Drives an index panel through hooks that the subclass supplies.
 */
#include "tuning/StepUIElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace TuningShop {

void StepUIElement::Select(UIController& uiController, ITuner* tuner) {
  Open(uiController);
  if (!Take(tuner)) return;
  _currentIndex = SnapshotIndex();
  Caption();
}

void StepUIElement::Deselect() { gameObject()->SetActive(false); }

// With three items, index 2 stays at 2; an empty list gives 0, as the inner max keeps the upper
// bound from falling below the lower.
void StepUIElement::NextItem() { OnChanged(std::clamp(_currentIndex + 1, 0, std::max(Count() - 1, 0))); }

void StepUIElement::PreviousItem() { OnChanged(std::clamp(_currentIndex - 1, 0, std::max(Count() - 1, 0))); }

void StepUIElement::OnChanged(int index) {
  if (!Current()) return;
  _currentIndex = index;
  // Held before Apply and ReportPrice, since Price compares the held index with the snapshot.
  Hold(index);
  Current()->Apply();
  ReportPrice(Current());
  if (CaptionFollowsChanges()) Caption();
}

int StepUIElement::Price() {
  if (!Current() || HeldIndex() == SnapshotIndex()) return 0;
  return ChangedPrice();
}

}  // namespace TuningShop
