// The orbit part of the vehicle camera: drag and stick input and the automatic return.
#include <cmath>

#include "camera/Kinemo_Camera.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputManager.h"

using engine::Mathf;

// Mouse input is added as it comes, while the stick is a rate and is scaled by the frame time. In
// holding mode the mouse is skipped here and OnDrag turns the orbit.
void Kinemo_Camera::OrbitInput() {
  const engine::vehicle::DriverInputs inputs = engine::vehicle::VehicleInputManager::GetPlayerInputs();
  const float dt = engine::Time::deltaTime();
  if (!useOrbitOnlyHolding) {
    orbitX += inputs.mouseInput.x;
    orbitY -= inputs.mouseInput.y;
  }
  const engine::Vector2 stick = inputs.orbitStickInput;
  stickOrbiting = stick.x * stick.x + stick.y * stick.y > 0;
  if (stickOrbiting) {
    orbitX += stick.x * orbitStickSpeed * dt;
    orbitY -= stick.y * orbitStickSpeed * dt;
  }
  orbitY = Mathf::Clamp(orbitY, minOrbitY, maxOrbitY);
  // The clamp keeps a long frame from overshooting: with orbitSmooth 10 and a 0.2 s frame the
  // factor would be 2, but stays 1 and lands on the target.
  orbitX_Smoothed += (orbitX - orbitX_Smoothed) * Mathf::Clamp01(orbitSmooth * dt);
  orbitY_Smoothed += (orbitY - orbitY_Smoothed) * Mathf::Clamp01(orbitSmooth * dt);
}

void Kinemo_Camera::OnDrag(const engine::Vector2& delta) {
  if (!useOrbitOnlyHolding) return;
  orbitX += delta.x * orbitXSpeed / 1000;
  orbitY -= delta.y * orbitYSpeed / 1000;
  orbitResetTimer = 0;
}

// A change of more than 0.01 on either axis restarts a two-second wait, which runs down only while
// the orbit is not held.
void Kinemo_Camera::OrbitResetStep() {
  if (std::abs(oldOrbitX - orbitX) > 0.01f) {
    oldOrbitX = orbitX;
    orbitResetTimer = 2;
  }
  if (std::abs(oldOrbitY - orbitY) > 0.01f) {
    oldOrbitY = orbitY;
    orbitResetTimer = 2;
  }
  if (orbitResetTimer > 0 && !OrbitHeld()) orbitResetTimer -= engine::Time::deltaTime();
  // Clamping makes the timer end at exactly 0, which the equality test below relies on.
  orbitResetTimer = Mathf::Clamp(orbitResetTimer, 0.0f, 2.0f);
  if (orbitReset && std::abs(cameraTarget_.playerVehicle->speed) >= 25 && orbitResetTimer == 0 && !OrbitHeld())
    orbitX = orbitY = 0;
}
