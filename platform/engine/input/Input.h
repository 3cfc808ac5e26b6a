#pragma once

#include <string_view>

namespace engine::input {

/// Keys the older input manager is asked about.
enum class KeyCode { A, B, C, D, E, I, K, L, O, P, Q, R, S, T, W, Z, Space, Escape, Return, LeftShift, LeftControl };

/// The engine's older input manager: named axes from its settings (set here by tests and the
/// program) and keys read from the current keyboard.
class Input {
 public:
  /// The axis value, 0 for an axis nobody set.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
  static void SetAxis(std::string_view name, float value);
  /// Held now.
  static bool GetKey(KeyCode key);
  /// Went down since the previous frame's input update.
  static bool GetKeyDown(KeyCode key);
};

}  // namespace engine::input
