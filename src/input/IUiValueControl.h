#pragma once

#include "engine/ui/AxisEventData.h"

namespace GameInput {

/// A control whose value a navigation press in some directions changes instead of moving the focus.
class IUiValueControl {
 public:
  virtual ~IUiValueControl() = default;
  virtual bool TakesPress(engine::MoveDirection direction) const = 0;
};

}  // namespace GameInput
