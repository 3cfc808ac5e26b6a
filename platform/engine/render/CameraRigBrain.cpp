/*
 * Copies the live rig's pose and lens onto this object and its camera in each late update.
 */
#include "engine/render/CameraRigBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

namespace engine::render {

void CameraRigBrain::LateUpdate() {
  CameraRig* rig = CameraRig::Live();
  if (!rig) return;
  // The lookup is kept, and repeated only while the reference is empty.
  if (!camera_) camera_ = Ref<Camera>(gameObject()->GetComponent<Camera>());
  const Transform* source = rig->transform();
  // The lens's dutch rolls the view about its own axis.
  const Quaternion roll = rig->lens.dutch == 0 ? Quaternion::identity() : Quaternion::Euler(0, 0, rig->lens.dutch);
  transform()->SetPositionAndRotation(source->position(), source->rotation() * roll);
  // The object has already taken the rig's pose; without a camera only the lens is skipped.
  if (!camera_) return;
  camera_->fieldOfView = rig->lens.fieldOfView;
  camera_->nearClipPlane = rig->lens.nearClipPlane;
  camera_->orthographic = rig->lens.orthographic;
  camera_->orthographicSize = rig->lens.orthographicSize;
}

}  // namespace engine::render
