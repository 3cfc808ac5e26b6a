#pragma once

namespace GameInput {

/// Which action maps are live; the top of the mode stack decides.
enum class InputMode { Driving = 0, Menu = 1, Drone = 2, TextEntry = 3 };

}  // namespace GameInput
