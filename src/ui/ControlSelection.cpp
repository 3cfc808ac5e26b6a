/*
 * Mirrors a toggle's state onto images and graphics, listening only while enabled.
 */
#include "ui/ControlSelection.h"

#include "engine/core/GameObject.h"

namespace UITween {

void ControlSelection::OnEnable() {
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  // Applied by hand before subscribing, since the toggle may have changed while this component was
  // disabled and not listening.
  Changed(toggle->isOn());
  toggle->onValueChanged.Add(this, &ControlSelection::Changed);
}

void ControlSelection::OnDisable() {
  if (toggle) toggle->onValueChanged.Remove(this, &ControlSelection::Changed);
}

void ControlSelection::Changed(bool on) {
  if (onImage) onImage->SetActive(on);
  if (offImage) offImage->SetActive(!on);
  for (auto& g : colorElements)
    if (g) g->SetColor(on ? onColor : offColor);
  for (auto& g : colorElementsReversed)
    if (g) g->SetColor(on ? offColor : onColor);
}

}  // namespace UITween
