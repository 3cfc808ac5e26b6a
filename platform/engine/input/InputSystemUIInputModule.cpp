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
}

}  // namespace engine::input
