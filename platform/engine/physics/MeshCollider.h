#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A mesh stand-in: the shape is a set of boxes in the object's space (one box of 1 m when none).
class MeshCollider : public Collider {
 public:
  /// Adds a box piece of the mesh (object space).
  void AddBox(const Bounds& box);
  void ClearBoxes();
  const std::vector<Bounds>& boxes() const { return boxes_; }
  bool convex() const { return convex_; }
  void SetConvex(bool convex) { convex_ = convex; }

  void BuildPrimitives(std::vector<detail::Primitive>& out) const override;

 private:
  std::vector<Bounds> boxes_;
  bool convex_ = false;
};

}  // namespace engine
