/*
 * Keeps `ActiveIndex` in step with a list of toggles. A toggle that turns on reaches OnToggle,
 * which looks up its index, raises the event and refreshes the display through UpdateUI. SetValue
 * changes the toggles so that their listeners run, while SetValueWithoutNotify goes round them.
 */
#include "ui/ToggleGroupIndexer.h"

#include "engine/core/GameObject.h"

using engine::SendMessageOptions;

void ToggleGroupIndexer::Awake() {
  for (auto& toggle : toggles)
    if (toggle) toggle->onValueChanged.Add(this, &ToggleGroupIndexer::OnToggle);
}

void ToggleGroupIndexer::SetInteractable(bool value) {
  interactable = value;
  for (auto& toggle : toggles)
    if (toggle) toggle->SetInteractable(value);
}

void ToggleGroupIndexer::SetMaxAllowed(int value) {
  _maxAllowed = value;
  UpdateUI();
}

void ToggleGroupIndexer::OnToggle(bool value) {
  // Toggles turning off are ignored, so a switch between two toggles is not reported twice.
  if (!value) return;
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i] && toggles[i]->isOn()) {
      ActiveIndex = static_cast<int>(i);
      OnValueChanged.Raise(ActiveIndex);
      break;
    }
  }
  UpdateUI();
}

void ToggleGroupIndexer::SetValue(int index) {
  ActiveIndex = index;
  // The upward order matters: lower toggles are already off when the chosen one turns on, so the
  // scan in OnToggle stops at the right index.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOn(static_cast<int>(i) == index);
  UpdateUI();
}

void ToggleGroupIndexer::SetValueWithoutNotify(int index) {
  ActiveIndex = index;
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == index);
  gameObject()->BroadcastMessage("ChangedNoNotify", {}, SendMessageOptions::DontRequireReceiver);
  UpdateUI();
}

void ToggleGroupIndexer::UpdateUI() {
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::Toggle* toggle = toggles[i].get();
    if (!toggle) continue;
    const int index = static_cast<int>(i);
    if (engine::Graphic* check = toggle->graphic()) check->gameObject()->SetActive(index == ActiveIndex);
    // With a limit of 2, indexes 0 and 1 can be used and 2 onwards cannot.
    toggle->SetInteractable(index < _maxAllowed || _maxAllowed == -1);
    toggle->gameObject()->SendMessage("ChangedNoNotify", {}, SendMessageOptions::DontRequireReceiver);
  }
}
