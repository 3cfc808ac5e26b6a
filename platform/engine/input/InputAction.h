#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControl.h"
#include "engine/math/Vector2.h"

namespace engine::input {

class InputAction;
class InputActionMap;
class InputDevice;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// What a started, performed or cancelled notice carries.
struct CallbackContext {
  InputAction* action = nullptr;
  InputControl* control = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;

  template <class T>
  T ReadValue() const;
};

/// A named action bound to device controls. While enabled, the input update picks the most
/// actuated of its bound controls and raises started, performed and cancelled.
class InputAction {
 public:
  InputAction(std::string name, InputActionType type, bool twoAxis) : name_(std::move(name)), type_(type), twoAxis_(twoAxis) {}
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  InputActionType type() const { return type_; }
  InputActionMap* actionMap() const { return map_; }
  void SetActionMap(InputActionMap* map) { map_ = map; }

  std::vector<InputBinding>& bindings() { return bindings_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  void Enable();
  /// Cancels an action in progress first.
  void Disable();
  bool enabled() const { return phase_ != InputActionPhase::Disabled; }
  InputActionPhase phase() const { return phase_; }

  float ReadFloat() const { return value_.x; }
  Vector2 ReadVector2() const { return value_; }
  template <class T>
  T ReadValue() const;
  /// Actuated at least to the press point.
  bool IsPressed() const;
  /// The control driving the action now, or null while it rests.
  InputControl* activeControl() const { return active_; }
  float GetControlMagnitude() const { return magnitude_; }

  Event<const CallbackContext&> started;
  Event<const CallbackContext&> performed;
  Event<const CallbackContext&> canceled;

  /// Called by the input update.
  void Evaluate();
  /// The device is going away: the action lets go of its controls.
  void ForgetDevice(const InputDevice& device);

 private:
  struct Reading {
    Vector2 value;
    float magnitude = 0;
    InputControl* control = nullptr;
  };
  Reading ReadBindings() const;
  Reading ReadComposite(size_t& index) const;
  Reading ReadPath(const std::string& path) const;
  void Notify(InputActionPhase phase);

  std::string name_;
  InputActionType type_;
  bool twoAxis_;
  InputActionMap* map_ = nullptr;
  std::vector<InputBinding> bindings_;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  Vector2 value_;
  float magnitude_ = 0;
  InputControl* active_ = nullptr;
};

template <>
inline float InputAction::ReadValue<float>() const { return ReadFloat(); }
template <>
inline Vector2 InputAction::ReadValue<Vector2>() const { return ReadVector2(); }
template <class T>
T CallbackContext::ReadValue() const {
  return action ? action->ReadValue<T>() : T{};
}

}  // namespace engine::input
