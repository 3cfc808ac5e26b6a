/*
 * On Awake moves the mount under the car's transform and zeroes its local rotation, if there is a
 * car controller.
 */
#include "camera/Kinemo_HoodCamera.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/vehicle/VehicleController.h"

void Kinemo_HoodCamera::Awake() {
  VehicleComponent::Awake();
  auto* car = CarController();
  if (!car) return;
  transform()->SetParent(car->transform(), true);
  transform()->SetLocalRotation(engine::Quaternion::identity());
}
