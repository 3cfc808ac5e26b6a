/*
 * Spawns a shadow-only copy of the model on enable, moves it after each frame's updates and
 * destroys it on disable.
 */
#include "drone/DroneModel.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Corvane::Drone::Model {

void DroneModel::OnEnable() {
  // A copy still held is kept, so a repeated enable does not spawn a second one.
  if (!model || _drone) return;
  _drone = engine::Instantiate(*model, transform()->position(), transform()->rotation());
  if (!_drone) return;
  for (engine::render::Renderer* renderer : _drone->GetComponentsInChildren<engine::render::Renderer>())
    renderer->shadowCastingMode = engine::render::ShadowCastingMode::ShadowsOnly;
}

// After every update, so the shadow stands where the body ended the frame.
void DroneModel::LateUpdate() {
  if (!_drone) return;
  // Pitch and roll are dropped: a body at Euler angles (20, 90, 5) gives a copy at (0, 90, 0).
  _drone->transform()->SetPositionAndRotation(transform()->position(),
                                              engine::Quaternion::Euler(0, transform()->eulerAngles().y, 0));
}

void DroneModel::OnDisable() {
  if (_drone) engine::Object::Destroy(_drone.get());
  _drone = nullptr;
}

}  // namespace Corvane::Drone::Model
