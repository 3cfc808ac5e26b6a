#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::input {
class InputAction;
}

namespace GameInput {

/// Lets a gamepad or keyboard press on-screen buttons: each entry binds a "Gameplay" action to a button.
class GameplayActionButtons : public engine::MonoBehaviour {
 public:
  struct Entry {
    std::string actionName;
    engine::Ref<engine::GameObject> target;
    /// Held while the action is held; otherwise one tap per action.
    bool hold = false;
    engine::input::InputAction* action = nullptr;
    int performed = 0;
    int canceled = 0;
  };

  std::vector<Entry> entries;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GameInput
