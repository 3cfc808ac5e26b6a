#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The player in the touch layout editor: opens it from the menu's settings screen, drags one
/// control by its handle, sets its scale and opacity with the sliders, and closes both screens.
class TouchLayoutScript {
 public:
  struct Edit {
    std::string control;
    float dx = 0, dy = 0, scale = 1, alpha = 1;
  };

  /// "NAME DX DY SCALE ALPHA" (the name may hold spaces); none when the numbers are missing.
  static std::optional<Edit> Parse(std::string_view text);
  /// Makes the edit on the menu's screens and prints the control's layout; false when the menu
  /// has no editor.
  static bool Run(const Edit& edit);
};
