/*
 * Passes trigger events and the zone itself on to the owning car, or drops them when the car is
 * gone.
 */
#include "traffic/LN_TrafficGhostZone.h"

#include "traffic/LN_TrafficCar.h"

void LN_TrafficGhostZone::OnTriggerEnter(engine::Collider* other) {
  if (LN_TrafficCar* owner = car.get()) owner->OnGhostZoneEnter(this, other);
}

void LN_TrafficGhostZone::OnTriggerExit(engine::Collider* other) {
  if (LN_TrafficCar* owner = car.get()) owner->OnGhostZoneExit(this, other);
}
