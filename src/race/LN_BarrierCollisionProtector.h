#pragma once

#include "engine/core/MonoBehaviour.h"

/// A trigger along a road side that pushes cars back onto the road.
class LN_BarrierCollisionProtector : public engine::MonoBehaviour {
 public:
  enum class CollisionSide { Left = 0, Right = 1 };
  CollisionSide collisionSide = CollisionSide::Left;

  void OnTriggerStay(engine::Collider* other) override;
};
