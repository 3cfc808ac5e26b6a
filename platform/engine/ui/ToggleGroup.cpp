/*
 * Enforces the on/off rule across registered toggles by calling their setters, which call back
 * into this group through AnyTogglesOn and NotifyToggleOn. Registration order decides which toggle
 * wins in EnsureValidState.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also drops references whose toggle is gone.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Listeners run by SetIsOn may register or unregister toggles, which would invalidate a loop
  // over toggles_ itself.
  auto copy = toggles_;
  for (auto& t : copy) {
    if (!t || t.get() == toggle) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (auto& t : toggles_)
    if (t && t->isOn()) on.push_back(t.get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Without this, the last active toggle would switch itself back on in Toggle::Set. The previous
  // setting returns after the loop.
  allowSwitchOff = true;
  auto copy = toggles_;
  for (auto& t : copy) {
    if (!t) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  // Empty references go first because front() is dereferenced below.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front()->SetIsOn(true);
    NotifyToggleOn(toggles_.front().get());
  }
  auto on = ActiveToggles();
  if (on.size() > 1) NotifyToggleOn(on.front());
}

}  // namespace engine
