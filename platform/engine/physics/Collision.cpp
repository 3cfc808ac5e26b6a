/*
 * Fills and reads the contact record; both accessors go through the other collider and give null
 * without one.
 */
#include "engine/physics/Collision.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

void Collision::SetContacts(const ContactPoint* points, int count) {
  // A count of 6 keeps the first four points; a negative one keeps none.
  count_ = std::clamp(count, 0, kMaxContacts);
  for (int i = 0; i < count_; ++i) contacts_[static_cast<size_t>(i)] = points[i];
}

}  // namespace engine
