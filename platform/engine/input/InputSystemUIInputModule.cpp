/*
 * Connects input actions to the event system on the same object. Notices from the submit and
 * cancel actions only set flags, and the module's own Update turns them into calls on the event
 * system. The listened pointers record where the handlers were added, because the public action
 * fields can change at any time.
 */
#include "engine/input/InputSystemUIInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/ui/EventSystem.h"

namespace engine::input {

void InputSystemUIInputModule::SetActionsAsset(InputActionAsset* asset) {
  asset_ = asset;
  // With no asset or no "UI" map, all six fields become null.
  InputActionMap* ui = asset ? asset->FindActionMap("UI") : nullptr;
  auto find = [&](const char* name) { return ui ? ui->FindAction(name) : nullptr; };
  point = find("Point");
  leftClick = find("Click");
  scrollWheel = find("ScrollWheel");
  move = find("Navigate");
  submit = find("Submit");
  cancel = find("Cancel");
  // While inactive, only the fields change; OnEnable does the rest later.
  if (isActiveAndEnabled()) {
    EnableActions();
    Listen();
  }
}

void InputSystemUIInputModule::OnEnable() {
  EnableActions();
  Listen();
}

void InputSystemUIInputModule::OnDisable() {
  Unlisten();
  for (InputAction* action : {point, leftClick, scrollWheel, move, submit, cancel})
    if (action) action->Disable();
}

void InputSystemUIInputModule::EnableActions() {
  for (InputAction* action : {point, leftClick, scrollWheel, move, submit, cancel})
    if (action) action->Enable();
}

void InputSystemUIInputModule::Listen() {
  // Removing first keeps a repeated call from adding the handlers twice.
  Unlisten();
  listenedSubmit_ = submit;
  listenedCancel_ = cancel;
  if (submit) submit->performed.Add(this, &InputSystemUIInputModule::OnSubmitPressed);
  if (cancel) cancel->performed.Add(this, &InputSystemUIInputModule::OnCancelPressed);
}

void InputSystemUIInputModule::Unlisten() {
  // Uses the remembered actions, since the fields may already name others that never had these
  // handlers.
  if (listenedSubmit_) listenedSubmit_->performed.Remove(this, &InputSystemUIInputModule::OnSubmitPressed);
  if (listenedCancel_) listenedCancel_->performed.Remove(this, &InputSystemUIInputModule::OnCancelPressed);
  listenedSubmit_ = listenedCancel_ = nullptr;
  // A press not yet delivered is dropped, so it cannot fire after the module is enabled again.
  submitPressed_ = cancelPressed_ = false;
}

void InputSystemUIInputModule::Update() {
  // The game may hand it other actions by field.
  if (submit != listenedSubmit_ || cancel != listenedCancel_) Listen();
  const bool submitted = submitPressed_, cancelled = cancelPressed_;
  // Cleared before the event system is checked: a press made while it is missing or inactive is
  // lost, not saved up. Several presses between two updates count as one.
  submitPressed_ = cancelPressed_ = false;
  // Presses reach what is selected when the module runs, after the input update's notices.
  EventSystem* events = GetComponent<EventSystem>();
  if (!events || !events->isActiveAndEnabled()) return;
  if (submitted) events->Submit();
  if (cancelled) events->Cancel();
}

}  // namespace engine::input
