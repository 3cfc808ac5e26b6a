/*
 * Runs the layout editor around a single selected dragger. Draggers report themselves here, the
 * highlight and slider panel follow the selection, and slider values go through the selected
 * dragger to its element, which applies and stores them. Resetting works on the whole list
 * gathered in Awake, not just the selection.
 */
#include "settings/ControlsEditorManager.h"

#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "settings/ControlElement.h"
#include "settings/ControlElementDragger.h"
#include "settings/SettingsManager.h"

using engine::PlayerPrefs;

void ControlsEditorManager::Awake() {
  for (ControlElement* element : gameObject()->GetComponentsInChildren<ControlElement>(true))
    _elements.emplace_back(element);
}

void ControlsEditorManager::OnEnable() {
  // The selection is cleared by hand because SetSelectedControl(nullptr) returns early when
  // nothing is selected, which would leave the panel's visibility unchanged.
  if (ControlElementDragger* old = _selectedControl.get()) old->SetHighlighted(false);
  _selectedControl.reset();
  if (_interface) _interface->SetActive(false);
  ApplyControlScheme();
}

void ControlsEditorManager::SetSelectedControl(ControlElementDragger* control) {
  // A drag selects on each event, so repeated calls for the same control must cost nothing.
  if (_selectedControl.get() == control) return;
  // The old highlight goes off before the reference to it is replaced.
  if (ControlElementDragger* old = _selectedControl.get()) old->SetHighlighted(false);
  _selectedControl = engine::Ref<ControlElementDragger>(control);
  if (control) control->SetHighlighted(true);
  if (_interface) _interface->SetActive(control != nullptr);
  SyncSliders();
}

void ControlsEditorManager::SyncSliders() {
  ControlElementDragger* selected = _selectedControl.get();
  ControlElement* element = selected ? selected->Element() : nullptr;
  if (!element) return;
  // Set without notification, so showing a control's values does not raise the slider's change
  // event.
  if (_scale) _scale->SetValueWithoutNotify(element->Scale());
  if (_alpha) _alpha->SetValueWithoutNotify(element->Alpha());
}

void ControlsEditorManager::ApplyControlScheme() {
  // Read again at each opening, so a scheme changed in the meantime shows up. A value of 2 hides
  // both the wheel and the buttons.
  const int controls = PlayerPrefs::GetInt(SettingsManager::ControlsKey, 0);
  if (_steeringWheel) _steeringWheel->SetActive(controls == 1);
  for (auto& button : _steeringButtons)
    if (button) button->SetActive(controls == 0);
  if (_gearbox) _gearbox->SetActive(PlayerPrefs::GetInt(SettingsManager::SelTransKey, 0) != 0);
}

void ControlsEditorManager::Close() {
  SetSelectedControl(nullptr);
  gameObject()->SetActive(false);
}

void ControlsEditorManager::ResetControls() {
  for (auto& element : _elements)
    if (element) element->ResetToDefault();
  // The selected control may have just been reset, so the sliders are brought back to its values.
  SyncSliders();
}

void ControlsEditorManager::SetScale(float value) {
  ControlElementDragger* selected = _selectedControl.get();
  if (ControlElement* element = selected ? selected->Element() : nullptr) element->SetScale(value);
}

void ControlsEditorManager::SetAlpha(float value) {
  ControlElementDragger* selected = _selectedControl.get();
  if (ControlElement* element = selected ? selected->Element() : nullptr) element->SetAlpha(value);
}
