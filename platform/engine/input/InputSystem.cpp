/*
 * Holds the devices and the enabled actions in one shared state and runs the frame's input update.
 * The first device or action hooks Update into the player loop. Each update samples every control
 * first and evaluates the actions after, so all actions of a frame see the same finished samples.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/input/InputAction.h"

namespace engine::input {
namespace {

struct SystemState {
  InputSettings settings;
  std::vector<std::unique_ptr<InputDevice>> devices;
  // Borrowed pointers: an action must be untracked before it is destroyed.
  std::vector<InputAction*> actions;
  bool hooked = false;
};

// Never destroyed: actions of assets released at exit still unregister here.
SystemState& State() {
  static SystemState* state = new SystemState();
  return *state;
}

// Destroys the devices and forgets the tracked actions. It also clears the hook flag, so the next
// Add or Track registers Update again.
const bool registered = OnReset([] { State() = SystemState(); });

void Hook() {
  SystemState& s = State();
  if (s.hooked) return;
  s.hooked = true;
  PlayerLoop::AddCallback(LoopStage::EarlyUpdate, &InputSystem::Update);
}

}  // namespace

InputSettings& InputSystem::settings() { return State().settings; }

void InputSystem::Add(std::unique_ptr<InputDevice> device) {
  Hook();
  // Appending keeps the newest device last, where Current starts its search.
  State().devices.push_back(std::move(device));
}

void InputSystem::RemoveDevice(InputDevice* device) {
  auto& devices = State().devices;
  auto it = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.get() == device; });
  if (it == devices.end()) return;
  // Actions let go of its controls before it goes.
  std::unique_ptr<InputDevice> gone = std::move(*it);
  // The device leaves the list first, so FindControls no longer returns its controls, while the
  // local pointer keeps them alive until every action has been told.
  devices.erase(it);
  for (InputAction* action : std::vector<InputAction*>(State().actions)) action->ForgetDevice(*gone);
}

const std::vector<std::unique_ptr<InputDevice>>& InputSystem::devices() { return State().devices; }

std::vector<InputControl*> InputSystem::FindControls(std::string_view path) {
  std::vector<InputControl*> found;
  FindControls(path, found);
  return found;
}

void InputSystem::FindControls(std::string_view path, std::vector<InputControl*>& found) {
  found.clear();
  if (path.size() < 3 || path.front() != '<') return;
  auto close = path.find(">/");
  if (close == std::string_view::npos) return;
  // For "<Gamepad>/leftStick/x" the mark is at 8, giving the layout "Gamepad" and the control
  // "leftStick/x".
  std::string_view layout = path.substr(1, close - 1), control = path.substr(close + 2);
  for (const auto& device : State().devices) {
    if (!device->enabled() || device->layout() != layout) continue;
    if (InputControl* c = device->TryGetChildControl(control)) found.push_back(c);
  }
}

void InputSystem::Update() {
  SystemState& s = State();
  for (const auto& device : s.devices) {
    if (auto* any = device->TryGetChildControl("anyKey")) {
      bool down = std::any_of(device->allControls().begin(), device->allControls().end(), [&](const auto& c) {
        // The control skips itself, or once pressed it would hold itself down. Its value is stored
        // before the sampling below, so its press edge falls in the same frame as the key's.
        return c.get() != any && c->isPressed();
      });
      any->Store({down ? 1.0f : 0.0f, 0});
    }
    for (const auto& control : device->allControls()) control->Sample();
  }
  // A notice handler may enable or disable actions: walk a copy, skip the ones that left. The
  // copy borrows last frame's buffer (a nested update gets a fresh one).
  static std::vector<InputAction*> spare;
  std::vector<InputAction*> actions = std::move(spare);
  // An action enabled by a handler during this walk is not in the copy and waits for the next
  // update.
  actions.assign(s.actions.begin(), s.actions.end());
  for (InputAction* action : actions)
    if (std::find(s.actions.begin(), s.actions.end(), action) != s.actions.end()) action->Evaluate();
  spare = std::move(actions);
}

void InputSystem::Track(InputAction* action) {
  Hook();
  auto& actions = State().actions;
  // Enabling twice must not list an action twice, or it would be evaluated twice per update.
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void InputSystem::Untrack(InputAction* action) { std::erase(State().actions, action); }

}  // namespace engine::input
