/*
 * Lets a group of buttons share one stored controller choice. Start remembers the button's own
 * colour, hooks up the click and paints the current state. A click stores the type, switches the
 * driving controls and has each button found repaint itself from the stored value.
 */
#include "settings/LN_UIController_Type.h"

#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/ui/Image.h"
#include "settings/MobileControllerSwitch.h"

using engine::EncryptedPrefs;

namespace {

engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
  return button ? button->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void LN_UIController_Type::Start() {
  if (!sprite) sprite = GetComponent<engine::Button>();
  // The original colour must be taken before Check runs, since Check may paint the mark colour
  // over it.
  if (engine::Image* image = ImageOf(sprite)) defCol = image->color();
  if (sprite) sprite->onClick.Add(this, &LN_UIController_Type::OnClick);
  // Writes the keypad choice on first use, so the key exists from then on.
  if (!EncryptedPrefs::HasKey(ControllerTypeKey)) EncryptedPrefs::SetInt(ControllerTypeKey, 0);
  Check();
}

void LN_UIController_Type::OnDestroy() {
  if (sprite) sprite->onClick.Remove(this, &LN_UIController_Type::OnClick);
}

void LN_UIController_Type::Check() {
  engine::Image* image = ImageOf(sprite);
  if (!image) return;
  const int stored = EncryptedPrefs::GetInt(ControllerTypeKey, 0);
  // Other stored types (wheel, joystick) leave both buttons as they are.
  if (stored != 0 && stored != 1) return;
  image->SetColor(stored == static_cast<int>(_controllerType) ? kMarkColor : defCol);
}

void LN_UIController_Type::OnClick() {
  using engine::vehicle::MobileController;
  EncryptedPrefs::SetInt(ControllerTypeKey, static_cast<int>(_controllerType));
  const MobileController controller =
      _controllerType == ControllerType::keypad ? MobileController::TouchScreen : MobileController::Gyro;
  MobileControllerSwitch::Use(controller);
  // The search covers the whole group, so the previously chosen button loses its mark. The new
  // type must already be stored, because Check reads it back.
  for (auto* button : engine::FindObjectsOfType<LN_UIController_Type>()) button->Check();
}
