/*
 * Eases a stored boost value towards the engine's and turns the needle to it.
 */
#include "vehicle/Kinemo_TurboBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"

void Kinemo_TurboBar::LateUpdate() {
  auto* car = CarController();
  auto* motor = car ? car->Engine() : nullptr;
  if (!motor) return;
  // At 60 frames per second each frame closes 6 / 60 = 0.1 of the gap; the clamp stops a long
  // frame from overshooting.
  currentPsi += (motor->turboChargePsi - currentPsi) * std::clamp(engine::Time::deltaTime() * smoothness, 0.0f, 1.0f);
  bar.Update(currentPsi);
}
