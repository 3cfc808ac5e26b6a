#include "engine/render/CameraRigComposer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"

namespace engine::render {

Vector3 CameraRigComposer::AimPoint() const {
  auto* rig = gameObject()->GetComponent<CameraRig>();
  if (!rig || !rig->lookAt) return transform()->position();
  const Transform* target = rig->lookAt.get();
  return target->position() + target->rotation() * trackedObjectOffset;
}

void CameraRigComposer::LateUpdate() {
  auto* rig = gameObject()->GetComponent<CameraRig>();
  if (!rig || !rig->lookAt) return;
  const Vector3 toward = AimPoint() - transform()->position();
  // Standing on the point leaves the rig as it was rather than spinning it.
  if (toward.sqrMagnitude() < 1e-8f) return;
  transform()->SetRotation(Quaternion::LookRotation(toward));
}

}  // namespace engine::render
