/*
 * Owns a group of actions and passes its switch on to each; the actions point back to the map.
 */
#include "engine/input/InputActionMap.h"

namespace engine::input {

InputAction* InputActionMap::AddAction(std::string name, InputActionType type, bool twoAxis) {
  // Actions live on the heap, so pointers handed out survive growth of the list.
  actions_.push_back(std::make_unique<InputAction>(std::move(name), type, twoAxis));
  actions_.back()->SetActionMap(this);
  return actions_.back().get();
}

InputAction* InputActionMap::ActionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(actions_.size())) return nullptr;
  return actions_[static_cast<size_t>(index)].get();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& action : actions_)
    if (action->name() == name) return action.get();
  return nullptr;
}

// Reaches only the actions present now: one added later stays off until enabled itself or by
// another call.
void InputActionMap::Enable() {
  enabled_ = true;
  for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
  enabled_ = false;
  for (const auto& action : actions_) action->Disable();
}

}  // namespace engine::input
