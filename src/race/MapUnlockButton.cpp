/*
 * Locks a map button until the total driven distance reaches its requirement. Enabled buttons
 * listen for changes of the distance and of the language, and both lead to Refresh, which derives
 * the whole look anew from IsUnlocked. A shared list of the enabled buttons lets RefreshAll update
 * them together.
 */
#include "race/MapUnlockButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "account/DistanceProgress.h"

namespace {

// Holds plain pointers without owning them; OnEnable adds a button and OnDisable takes it out.
std::vector<MapUnlockButton*> buttons;
const bool registered = engine::OnReset([] { buttons.clear(); });

void Show(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

const std::vector<MapUnlockButton*>& MapUnlockButton::active() { return buttons; }

void MapUnlockButton::RefreshAll() {
  // Walks a copy, because Refresh switches objects on and off, and a button enabled or disabled by
  // that would change the list during the loop.
  for (MapUnlockButton* b : std::vector<MapUnlockButton*>(buttons)) b->Refresh();
}

bool MapUnlockButton::IsUnlocked() const {
  // A requirement of zero or less is open from the start, whatever the total.
  return requiredDistanceKm <= 0 || DistanceProgress::TotalKm() >= requiredDistanceKm;
}

std::string MapUnlockButton::ProgressText() const {
  float remaining = requiredDistanceKm - DistanceProgress::TotalKm();
  bool imperial = DistanceProgress::IsImperial();
  if (imperial) remaining *= DistanceProgress::KmToMiles;
  // Rounds up after the unit conversion: 12.3 left shows 13, and 0.2 shows 1, so a locked map
  // never claims that 0 remain. The upper bound keeps the cast within int, and double is used
  // because float cannot hold 2147483647 exactly.
  int n = static_cast<int>(std::clamp(std::ceil(static_cast<double>(remaining)), 1.0, 2147483647.0));
  const engine::LocalizedPhrase& phrase = imperial ? imperialProgress : metricProgress;
  if (phrase.IsEmpty()) return engine::Format("{0}", n);
  return phrase.GetLocalizedString(n);
}

void MapUnlockButton::Refresh() {
  bool unlocked = IsUnlocked();
  if (button) button->SetInteractable(unlocked);
  Show(lockImage.get(), !unlocked);
  Show(lockText.get(), !unlocked);
  for (auto& object : extraLockedObjects) Show(object.get(), !unlocked);
  // The text is built only while locked, when the remaining distance is above zero.
  if (!unlocked && lockLabel) lockLabel->SetText(ProgressText());
}

void MapUnlockButton::OnEnable() {
  buttons.push_back(this);
  DistanceProgress::OnTotalChanged.Add(this, &MapUnlockButton::Refresh);
  engine::LocalizationSettings::SelectedLocaleChanged().Add(this, &MapUnlockButton::LocaleChanged);
  Refresh();
}

void MapUnlockButton::OnDisable() {
  std::erase(buttons, this);
  DistanceProgress::OnTotalChanged.Remove(this, &MapUnlockButton::Refresh);
  engine::LocalizationSettings::SelectedLocaleChanged().Remove(this, &MapUnlockButton::LocaleChanged);
}
