/*
 * Keeps a stack of input modes and enables or disables the action maps to suit the top one. Push,
 * Pop and pruning change the stack and then go through `Refresh`, which caches the top mode and
 * calls `Apply`. `Apply` can also be called alone to correct maps that were switched elsewhere.
 */
#include "input/InputModeService.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/input/InputActionAsset.h"
#include "input/GameInputAssets.h"

namespace GameInput {
namespace {

struct ModeState {
  std::optional<std::vector<InputModeService::Entry>> stack;
  engine::input::InputActionAsset* drivingActions = nullptr;
  InputMode current = InputMode::Driving;
};

ModeState& State() {
  static ModeState state;
  return state;
}

const bool registered = engine::OnReset([] { State() = ModeState(); });

}  // namespace

void InputModeService::Push(InputMode mode, Owner owner) {
  if (owner.isNull()) {
    engine::Debug::LogError("GameInput: an input mode needs an owner, otherwise it can never be popped.");
    return;
  }
  auto& stack = State().stack;
  if (!stack) {
    stack.emplace();
    stack->reserve(8);
  }
  // An owner holds at most one entry, so pushing again replaces its mode and moves it to the top.
  RemoveOwner(owner);
  stack->push_back({mode, owner});
  Refresh();
}

void InputModeService::Pop(Owner owner) {
  if (owner.isNull() || !State().stack) return;
  // The entry may lie below the top: after A pushes Menu and B pushes TextEntry, Pop(A) leaves
  // TextEntry current, and Pop(B) then brings back Driving.
  if (RemoveOwner(owner)) Refresh();
}

InputMode InputModeService::Current() { return State().current; }

const std::vector<InputModeService::Entry>& InputModeService::stack() {
  static const std::vector<Entry> empty;
  return State().stack ? *State().stack : empty;
}

void InputModeService::RegisterDrivingActions(engine::input::InputActionAsset* asset) {
  if (asset == State().drivingActions) return;
  State().drivingActions = asset;
  Apply();
}

void InputModeService::PruneDeadOwners() {
  auto& stack = State().stack;
  if (!stack) return;
  bool removed = false;
  // Walking from the back keeps the indices still to be visited valid after an erase.
  for (size_t i = stack->size(); i-- > 0;) {
    if (!(*stack)[i].Owner.isDestroyedObject()) continue;
    stack->erase(stack->begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (removed) Refresh();
}

void InputModeService::Apply() {
  InputMode current = State().current;
  if (auto* driving = State().drivingActions) {
    bool want = current == InputMode::Driving;
    // Comparing first avoids repeated Enable or Disable calls, as this runs every frame.
    if (driving->enabled() != want) want ? driving->Enable() : driving->Disable();
  }
  if (auto* gameplay = GameInputAssets::GameplayMap()) {
    // Drone keeps the Gameplay map live while the driving actions go off; Menu and TextEntry
    // switch both off.
    bool want = current == InputMode::Driving || current == InputMode::Drone;
    if (gameplay->enabled() != want) want ? gameplay->Enable() : gameplay->Disable();
  }
}

bool InputModeService::RemoveOwner(const Owner& owner) {
  auto& stack = State().stack;
  if (!stack) return false;
  for (size_t i = stack->size(); i-- > 0;) {
    if (!((*stack)[i].Owner == owner)) continue;
    stack->erase(stack->begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

void InputModeService::Refresh() {
  const auto& stack = State().stack;
  State().current = stack && !stack->empty() ? stack->back().Mode : InputMode::Driving;
  Apply();
}

}  // namespace GameInput
