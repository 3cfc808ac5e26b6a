/*
 * Turns collision events of the player car into a single haptic hit, its strength taken from the
 * impulse through a curve. The handler is subscribed only while the component is enabled.
 */
#include "haptics/CollisionHaptics.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/vehicle/VehicleEvents.h"
#include "haptics/CarHapticsCar.h"

namespace Corvane::CarHaptics {

void CollisionHaptics::OnEnable() {
  lastImpact_ = -std::numeric_limits<float>::infinity();
  // The built-in effects are made on first use: not in the frame of the first hit.
  (void)impact.Resolve();
  engine::vehicle::VehicleEvents::OnVehicleCollision.Add(this, &CollisionHaptics::OnVehicleCollision);
}

void CollisionHaptics::OnDisable() {
  engine::vehicle::VehicleEvents::OnVehicleCollision.Remove(this, &CollisionHaptics::OnVehicleCollision);
}

void CollisionHaptics::OnVehicleCollision(engine::vehicle::VehicleController* car, const engine::Collision& collision) {
  if (!car || car != PlayerCar()) return;
  const float now = engine::Time::time();
  if (now - lastImpact_ < minInterval) return;
  const float force = collision.impulse.magnitude();
  // Keeps the divisor at 1 or more, even if the limits are equal or swapped.
  const float hi = std::max(maxImpulse, minImpulse + 1);
  float t = (force - minImpulse) / (hi - minImpulse);
  // An impulse of 10400 gives 0.5 with the default limits. Hits at or below the minimum return
  // before the time is stored, so they never delay a real one.
  if (!(t > 0)) return;
  t = std::min(t, 1.0f);
  Haptics::Play(impact, strength * engine::Mathf::Clamp01(strengthByForce.Evaluate(t)));
  lastImpact_ = now;
}

}  // namespace Corvane::CarHaptics
