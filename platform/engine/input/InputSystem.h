#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputDevice.h"

namespace engine::input {

class InputAction;

/// The input system's global switches.
struct InputSettings {
  /// Stick movement below this reads as rest.
  float defaultDeadzoneMin = 0.125f;
  float defaultButtonPressPoint = 0.5f;
};

/// The devices and the per-frame input update. The update runs at the start of every frame,
/// before any behaviour: it samples every control and raises the notices of enabled actions.
class InputSystem {
 public:
  static InputSettings& settings();

  /// Adds a device (the newest of its kind becomes its `current`).
  template <class T>
  static T* AddDevice() {
    auto device = std::make_unique<T>();
    T* raw = device.get();
    Add(std::move(device));
    return raw;
  }
  static void RemoveDevice(InputDevice* device);
  static void EnableDevice(InputDevice* device) { device->SetEnabled(true); }
  static void DisableDevice(InputDevice* device) { device->SetEnabled(false); }
  static const std::vector<std::unique_ptr<InputDevice>>& devices();

  /// The newest device of the kind, or null.
  template <class T>
  static T* Current() {
    const auto& all = devices();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (auto* device = dynamic_cast<T*>(it->get())) return device;
    return nullptr;
  }

  /// Every enabled device's control at a binding path ("<Gamepad>/leftStick/x").
  static std::vector<InputControl*> FindControls(std::string_view path);
  /// The same into `found` (cleared first), which keeps its room between calls.
  static void FindControls(std::string_view path, std::vector<InputControl*>& found);

  /// Runs the input update now (the player loop runs it every frame).
  static void Update();

  /// Enabled actions take part in the update.
  static void Track(InputAction* action);
  static void Untrack(InputAction* action);

 private:
  static void Add(std::unique_ptr<InputDevice> device);
};

}  // namespace engine::input
