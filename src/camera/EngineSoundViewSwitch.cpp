/*
 * Compares the active player camera's target and mode with this car in each LateUpdate, then
 * switches the interior and exterior sound objects to opposite states, calling SetActive only on a
 * change.
 */
#include "camera/EngineSoundViewSwitch.h"

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"

bool EngineSoundViewSwitch::HoodViewOfThisCar() {
  Kinemo_Camera* camera = Kinemo_Camera::ActivePlayerCamera();
  return camera && CarController() && camera->cameraTarget().playerVehicle.get() == CarController() &&
         camera->cameraMode() == Kinemo_Camera::FPS;
}

void EngineSoundViewSwitch::LateUpdate() {
  const bool inside = HoodViewOfThisCar();
  if (interior && interior->activeSelf() != inside) interior->SetActive(inside);
  if (exterior && exterior->activeSelf() == inside) exterior->SetActive(!inside);
}
