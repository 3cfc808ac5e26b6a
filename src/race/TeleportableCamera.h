#pragma once

#include "engine/math/Vector3.h"

/// A driving camera that follows the floating origin when the world shifts under it.
class TeleportableCamera {
 public:
  virtual ~TeleportableCamera() = default;
  /// Moves the camera by `offset` in one step (`movePos` has no effect).
  virtual void TeleportBack(const engine::Vector3& offset, bool movePos) = 0;
};
