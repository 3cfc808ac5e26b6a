/*
 * Forwards to DroneManager's static Enable and Disable; the start pose is read from the main
 * camera once, at the moment Enable is called.
 */
#include "drone/DroneManagerState.h"

#include "drone/DroneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Corvane::Drone {

void DroneManagerState::Enable() {
  if (engine::render::Camera* camera = engine::render::Camera::main())
    DroneManager::Enable(camera->transform()->position(), camera->transform()->rotation());
  else
    DroneManager::Enable(engine::Vector3::zero(), engine::Quaternion::identity());
}

void DroneManagerState::Disable() { DroneManager::Disable(); }

}  // namespace Corvane::Drone
