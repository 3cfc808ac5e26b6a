#pragma once

#include <array>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact as the receiving object sees it; everything names the other side.
/// The record is transient: it is only valid during the hook that receives it.
class Collision {
 public:
  static constexpr int kMaxContacts = 4;

  /// Velocity of the other side relative to this one at the start of the step, m/s.
  Vector3 relativeVelocity;
  /// Total impulse applied to resolve the contact in this step, N·s (pushing this side away from the other).
  Vector3 impulse;
  /// The other collider and its body (null for a static collider).
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return count_; }
  /// Contact 0..contactCount-1.
  const ContactPoint& GetContact(int index) const { return contacts_[static_cast<size_t>(index < 0 ? 0 : index)]; }
  const std::array<ContactPoint, kMaxContacts>& contacts() const { return contacts_; }

  void SetContacts(const ContactPoint* points, int count);

 private:
  std::array<ContactPoint, kMaxContacts> contacts_{};
  int count_ = 0;
};

}  // namespace engine
