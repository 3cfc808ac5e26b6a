/*
 * Keeps a toggle's images and text in step with its state by sending enabling, the toggle's event
 * and the engine message through Changed. The listener is registered only between OnEnable and
 * OnDisable, so each enable reapplies the state to catch changes made meanwhile.
 */
#include "ui/ButtonSelection.h"

#include "engine/core/GameObject.h"

namespace UITween {
namespace {

engine::Graphic* GraphicOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Graphic>() : nullptr;
}

}  // namespace

void ButtonSelection::Awake() {
  OnMessage("ChangedNoNotify", [this] { ChangedNoNotify(); });
}

void ButtonSelection::OnEnable() {
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  Changed(toggle->isOn());
  toggle->onValueChanged.Add(this, &ButtonSelection::Changed);
}

void ButtonSelection::OnDisable() {
  if (toggle) toggle->onValueChanged.Remove(this, &ButtonSelection::Changed);
}

void ButtonSelection::ChangedNoNotify() {
  if (toggle) Changed(toggle->isOn());
}

void ButtonSelection::Changed(bool on) {
  engine::Graphic* off = GraphicOf(offImage);
  // Taken before the tints below; afterwards the colour could already be the disabled one, and the
  // original would be lost.
  if (!initialColorOffImage && off) initialColorOffImage = off->color();
  if (toggle && toggle->interactable()) {
    if (off && initialColorOffImage) off->SetColor(*initialColorOffImage);
    if (onImage) onImage->SetActive(on);
    if (offImage) offImage->SetActive(!on);
    if (text) text->SetColor(on ? onColor : offColor);
  } else {
    // A missing toggle ends up here too.
    if (onImage) onImage->SetActive(false);
    if (offImage) offImage->SetActive(true);
    if (off) off->SetColor(disabledColorImage);
    if (text) text->SetColor(offColor);
  }
  // These tints follow the state even while the toggle is non-interactable.
  for (auto& image : changingImages)
    if (image) image->SetColor(on ? onColorImage : offColorImage);
}

}  // namespace UITween
