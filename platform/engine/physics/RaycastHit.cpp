/*
 * Looks up the body and transform behind a hit, giving null when no collider is set.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
