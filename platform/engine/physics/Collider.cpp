/*
 * Ties a collider to the physics world: construction adds it, destruction removes it, and changes
 * to its state go through ShapeChanged to a refresh.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() { detail::PhysicsWorld::Get().Add(this); }

Collider::~Collider() { detail::PhysicsWorld::Get().Remove(this); }

void Collider::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

Bounds Collider::bounds() const {
  // Asked every step by game code: reuse one buffer rather than allocating per call.
  thread_local std::vector<detail::Primitive> prims;
  prims.clear();
  if (gameObject()) BuildPrimitives(prims);
  // Without pieces the result is a zero-size box at the object's position, or at the origin when
  // there is no object.
  if (prims.empty()) return Bounds(gameObject() ? transform()->position() : Vector3::zero(), Vector3::zero());
  Bounds b = prims[0].bounds;
  for (size_t i = 1; i < prims.size(); ++i) b.Encapsulate(prims[i].bounds);
  return b;
}

void Collider::ShapeChanged() {
  // Before the collider has an object there is no transform to build from, so the refresh is
  // skipped.
  if (gameObject()) detail::PhysicsWorld::Get().Refresh(this);
}

}  // namespace engine
