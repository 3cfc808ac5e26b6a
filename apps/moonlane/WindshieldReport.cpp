#include "WindshieldReport.h"

#include <cstdio>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "rendering/WindshieldRain.h"

void WindshieldReport::AfterFrame() {
  Kinemo_Camera* camera = Kinemo_Camera::ActivePlayerCamera();
  if (!camera || !camera->cameraTarget().playerVehicle) {
    lastMode_ = -1;
    return;
  }
  const int mode = camera->cameraMode();
  if (mode == lastMode_) return;
  lastMode_ = mode;
  // On the graphics path the droplets live on the graphics processor: there is nothing to count.
  if (mode != Kinemo_Camera::FPS || WindshieldEffects::WindshieldRain::UseGPU()) return;
  auto* surface =
      camera->cameraTarget().playerVehicle->gameObject()->GetComponentInChildren<WindshieldEffects::WindshieldRain>();
  // A surface the windshield-rain setting switched off never starts and has nothing to count.
  if (!surface || !surface->IsInitialized()) return;
  std::printf("[Windshield] %d droplets on the player's windshield\n", surface->LiveDropletCount());
}
