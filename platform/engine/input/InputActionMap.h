#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputAction.h"

namespace engine::input {

class InputActionAsset;

/// A named group of actions, switched on and off together.
class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  InputActionAsset* asset() const { return asset_; }
  void SetAsset(InputActionAsset* asset) { asset_ = asset; }

  InputAction* AddAction(std::string name, InputActionType type, bool twoAxis);
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  /// The action at the index, or null outside the list.
  InputAction* ActionAt(int index) const;
  /// The action by name, or null: never throws.
  InputAction* FindAction(std::string_view name) const;

  void Enable();
  void Disable();
  /// True while the map is switched on.
  bool enabled() const { return enabled_; }

  /// Every started, performed and cancelled notice of the map's actions.
  Event<const CallbackContext&> actionTriggered;

 private:
  std::string name_;
  InputActionAsset* asset_ = nullptr;
  std::vector<std::unique_ptr<InputAction>> actions_;
  bool enabled_ = false;
};

}  // namespace engine::input
