#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

/// Base of every collider. Its pose is its transform's world pose; scale sizes the shape.
class Collider : public Component {
 public:
  ~Collider() override;

  /// Disabled colliders touch nothing and are not found by queries.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// The nearest body up the hierarchy (this object included), or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-aligned box around the shape at its transform's current pose.
  Bounds bounds() const;

  /// Shape pieces in world space from the transform's current pose.
  virtual void BuildPrimitives(std::vector<detail::Primitive>& out) const = 0;
  /// Wheels only cast rays; they never touch or get hit.
  virtual bool IsWheel() const { return false; }

 protected:
  Collider();
  /// Tells the world the shape changed, so queries see it at once.
  void ShapeChanged();
  /// The body found at the last sync (cheaper than attachedRigidbody).
  Rigidbody* syncedBody() const { return body_; }

 private:
  friend class detail::PhysicsWorld;
  std::vector<detail::Primitive> prims_;
  Bounds aabb_;
  Rigidbody* body_ = nullptr;
  int proxy_ = -1;
  bool live_ = false;
  bool moved_ = true;  // shape, pose or liveness changed at the last refresh
  // The transform as the last refresh saw it: a sync skips a collider whose transform stayed.
  Vector3 syncedPosition_, syncedScale_;
  Quaternion syncedRotation_;
  const void* syncedParent_ = nullptr;
  int translations_ = 0;  // moves applied to the pieces since they were last built
  bool synced_ = false;
  bool enabled_ = true;
  bool isTrigger_ = false;
};

}  // namespace engine
