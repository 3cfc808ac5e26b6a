#include "engine/input/InputSystemUIInputModule.h"

#include "engine/input/InputActionAsset.h"

namespace engine::input {

void InputSystemUIInputModule::SetActionsAsset(InputActionAsset* asset) {
  asset_ = asset;
  InputActionMap* ui = asset ? asset->FindActionMap("UI") : nullptr;
  auto find = [&](const char* name) { return ui ? ui->FindAction(name) : nullptr; };
  point = find("Point");
  leftClick = find("Click");
  scrollWheel = find("ScrollWheel");
  move = find("Navigate");
  submit = find("Submit");
  cancel = find("Cancel");
  if (isActiveAndEnabled()) EnableActions();
}

void InputSystemUIInputModule::OnEnable() { EnableActions(); }

void InputSystemUIInputModule::OnDisable() {
  for (InputAction* action : {point, leftClick, scrollWheel, move, submit, cancel})
    if (action) action->Disable();
}

void InputSystemUIInputModule::EnableActions() {
  for (InputAction* action : {point, leftClick, scrollWheel, move, submit, cancel})
    if (action) action->Enable();
}

}  // namespace engine::input
