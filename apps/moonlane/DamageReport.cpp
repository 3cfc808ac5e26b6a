/*
 * Polls the active player car's count of dented mesh writes after a frame and prints one line when
 * it differs from the count last seen.
 */
#include "DamageReport.h"

#include <cstdio>

#include "damage/VehicleDamage.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"

void DamageReport::Update() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  auto* car = registry ? registry->activePlayerVehicle.get() : nullptr;
  auto* damage = car ? car->GetComponent<CarDamage::VehicleDamage>() : nullptr;
  // Without a car or its damage component the count starts over, so dents on the next car are
  // compared with zero.
  if (!damage) {
    lastWrites_ = 0;
    return;
  }
  int writes = damage->DentedMeshWrites();
  if (writes == lastWrites_) return;
  lastWrites_ = writes;
  std::fputs(engine::Format("[Damage] The car's body is dented at {0:F1} s (dent {1}).\n",
                            engine::Time::time(), writes)
                 .c_str(),
             stdout);
}
