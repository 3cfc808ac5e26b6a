#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"

namespace engine {

/// Direction of a navigation move.
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

/// A navigation move (arrow keys, stick, d-pad).
struct AxisEventData : BaseEventData {
  using BaseEventData::BaseEventData;
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;

  /// Unit axis of a direction, y up.
  static Vector2 AxisOf(MoveDirection dir) {
    switch (dir) {
      case MoveDirection::Left: return {-1, 0};
      case MoveDirection::Up: return {0, 1};
      case MoveDirection::Right: return {1, 0};
      case MoveDirection::Down: return {0, -1};
      default: return {0, 0};
    }
  }
};

}  // namespace engine
