#pragma once

#include <string_view>

namespace engine::input {
class InputActionAsset;
}

namespace GameInput {

/// The player's binding overrides, kept in the encrypted preferences.
class InputRebinding {
 public:
  /// Overrides of the vehicle package's driving actions.
  static constexpr const char* CarKey = "rebinds";
  /// Overrides of the game's own actions.
  static constexpr const char* GameKey = "rebinds_game";

  /// Applies the stored overrides in place of the current ones. A text that does not parse is
  /// logged and leaves the bindings as they were.
  static void Load(engine::input::InputActionAsset* asset, std::string_view key);
  static void Save(engine::input::InputActionAsset* asset, std::string_view key);
};

}  // namespace GameInput
