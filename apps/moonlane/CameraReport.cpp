#include "CameraReport.h"

#include <cstdio>

#include "camera/Kinemo_Camera.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/VehicleInputManager.h"

namespace {

const char* ViewName(int mode) {
  static const char* const names[] = {"TPS", "FPS", "WHEEL", "FIXED", "CINEMATIC", "TOP"};
  return mode >= 0 && mode <= Kinemo_Camera::TOP ? names[mode] : "?";
}

}  // namespace

void CameraReport::Update() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  auto* camera = registry ? dynamic_cast<Kinemo_Camera*>(registry->activePlayerCamera.get()) : nullptr;
  if (!camera || !camera->cameraTarget().playerVehicle) {
    lastMode_ = -1;
    return;
  }
  if (firstShownAt_ < 0) firstShownAt_ = engine::Time::time();
  if (!pressed_ && engine::Time::time() - firstShownAt_ >= 5) {
    pressed_ = true;
    VehicleInputManager::OnChangedCamera.Raise();
  }
  if (camera->cameraMode() == lastMode_) return;
  lastMode_ = camera->cameraMode();
  std::printf("[Camera] View: %s\n", ViewName(lastMode_));
}
