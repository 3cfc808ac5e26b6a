#include "camera/EngineSoundViewSwitch.h"

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleRegistry.h"

bool EngineSoundViewSwitch::HoodViewOfThisCar() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  auto* camera = registry ? dynamic_cast<Kinemo_Camera*>(registry->activePlayerCamera.get()) : nullptr;
  return camera && CarController() && camera->cameraTarget().playerVehicle.get() == CarController() &&
         camera->cameraMode() == Kinemo_Camera::FPS;
}

void EngineSoundViewSwitch::LateUpdate() {
  const bool inside = HoodViewOfThisCar();
  if (interior && interior->activeSelf() != inside) interior->SetActive(inside);
  if (exterior && exterior->activeSelf() == inside) exterior->SetActive(!inside);
}
