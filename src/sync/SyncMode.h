#pragma once

/// The axes of a vector that a state carries; NONE switches the quantity off.
enum class SyncMode { XYZ = 0, XY = 1, XZ = 2, YZ = 3, X = 4, Y = 5, Z = 6, NONE = 7 };

/// Whether a mode carries the x, y or z axis (masks over the mode number).
constexpr bool SyncsX(SyncMode mode) { return (23 >> static_cast<int>(mode) & 1) != 0; }
constexpr bool SyncsY(SyncMode mode) { return (43 >> static_cast<int>(mode) & 1) != 0; }
constexpr bool SyncsZ(SyncMode mode) { return (77 >> static_cast<int>(mode) & 1) != 0; }
