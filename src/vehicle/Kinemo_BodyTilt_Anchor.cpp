/*
 * Makes car parts follow the tilting anchor through parent constraints whose source is the
 * anchor's transform. The add and remove methods only edit the two lists; nothing is bound until
 * CheckParentConsts walks them. A component gets the constraint on its own object, while a
 * transform is moved under a new holder that carries constraint, rigid body and joint. A
 * Kinemo_ParentConst on the component's object, or on the transform's parent, marks the target as
 * bound, so a repeated call does not bind it twice.
 */
#include "vehicle/Kinemo_BodyTilt_Anchor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/ParentConstraint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDetachablePart.h"
#include "vehicle/Kinemo_ParentConst.h"
#include "vehicle/Kinemo_Settings.h"

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::JointProjectionMode;

namespace {

// A null or an item already listed leaves the list as it is and gives false.
template <class T>
bool Add(std::vector<engine::Ref<T>>& list, T* item) {
  if (!item || std::any_of(list.begin(), list.end(), [item](auto& r) { return r.get() == item; })) return false;
  list.emplace_back(item);
  return true;
}

template <class T>
bool Remove(std::vector<engine::Ref<T>>& list, T* item) {
  // The test on item keeps a null argument from matching an entry whose reference is empty.
  auto at = std::find_if(list.begin(), list.end(), [item](auto& r) { return item && r.get() == item; });
  if (at == list.end()) return false;
  list.erase(at);
  return true;
}

// Held fast and snapped back at once: the part moves only with the body it hangs on.
void Stiffen(ConfigurableJoint& joint, engine::Rigidbody* connected) {
  joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
  joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
  joint.projectionDistance = 0;
  joint.projectionAngle = 0;
  joint.projectionMode = JointProjectionMode::PositionAndRotation;
  joint.connectedMassScale = 0;
  joint.connectedBody = connected;
}

void SetLayerBelow(engine::Transform& root, int layer) {
  root.gameObject()->SetLayer(layer);
  for (engine::Transform* child : root.children()) SetLayerBelow(*child, layer);
}

}  // namespace

bool Kinemo_BodyTilt_Anchor::AddTarget(engine::Transform* t) { return Add(targetTransforms, t); }
bool Kinemo_BodyTilt_Anchor::RemoveTarget(engine::Transform* t) { return Remove(targetTransforms, t); }
bool Kinemo_BodyTilt_Anchor::AddComponentTarget(engine::Component* c) { return Add(targetComponents, c); }
bool Kinemo_BodyTilt_Anchor::RemoveComponentTarget(engine::Component* c) { return Remove(targetComponents, c); }

bool Kinemo_BodyTilt_Anchor::ClearTargets() {
  targetTransforms.clear();
  targetComponents.clear();
  return false;
}

bool Kinemo_BodyTilt_Anchor::BindComponent(engine::Component& c) {
  if (c.GetComponent<Kinemo_ParentConst>()) return false;
  auto* holder = c.gameObject()->AddComponent<Kinemo_ParentConst>();
  holder->ParentConstraint()->AddSource({transform(), 1});
  holder->ParentConstraint()->constraintActive = true;
  return true;
}

bool Kinemo_BodyTilt_Anchor::BindTransform(engine::Transform& t) {
  if (t.parent() && t.parent()->GetComponent<Kinemo_ParentConst>()) return false;
  engine::vehicle::VehicleController* car = CarController();
  engine::GameObject* holderObject = engine::GameObject::Create("ParentConstraint_" + t.name());
  engine::Transform* holderTransform = holderObject->transform();
  // It sits at the car's origin, inside the part's old parent.
  if (car) holderTransform->SetParent(car->transform(), true);
  // The zero local pose means the car's origin only while the car is the parent, so it has to be
  // set between the two SetParent calls.
  holderTransform->SetLocalPosition(engine::Vector3::zero());
  holderTransform->SetLocalRotation(engine::Quaternion::identity());
  holderTransform->SetParent(t.parent(), true);
  // The chain is now old parent, holder, part. The holder must take the old parent first, because
  // from here on t.parent() is the holder itself.
  t.SetParent(holderTransform, true);

  auto* holder = holderObject->AddComponent<Kinemo_ParentConst>();
  holder->ParentConstraint()->AddSource({transform(), 1});
  holder->ParentConstraint()->constraintActive = true;

  auto* body = holderObject->AddComponent<engine::Rigidbody>();
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  auto* joint = holderObject->AddComponent<ConfigurableJoint>();
  Stiffen(*joint, car ? car->Rigid() : nullptr);

  if (auto* part = t.GetComponent<engine::vehicle::VehicleDetachablePart>()) {
    int layer = engine::LayerMask::NameToLayer(Kinemo_Settings::Instance()->KinemoDetachablePartLayer);
    // A negative number means the layer name is not defined; the layers then stay as they are.
    if (layer >= 0) {
      SetLayerBelow(*holderTransform, layer);
      SetLayerBelow(*part->transform(), layer);
    }
    // The part's own joint hangs on the holder's body and the holder's joint on the car's, so the
    // part is carried through the holder.
    if (part->joint) Stiffen(*part->joint, body);
    if (auto* partBody = part->GetComponent<engine::Rigidbody>())
      partBody->SetInterpolation(engine::RigidbodyInterpolation::None);
  }
  return true;
}

bool Kinemo_BodyTilt_Anchor::CheckParentConsts() {
  bool bound = false;
  // Components go first: one that sits on a listed part's parent gives that parent a constraint,
  // and BindTransform then skips the part because it already follows through its parent.
  for (auto& c : targetComponents)
    if (c && BindComponent(*c)) bound = true;
  for (auto& t : targetTransforms)
    if (t && BindTransform(*t)) bound = true;
  return bound;
}
