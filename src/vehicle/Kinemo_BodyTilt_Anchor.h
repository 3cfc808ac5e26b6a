#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

/// The point the body tilt rotates; car parts bound to it follow its rotation. The lists and the
/// binding prepare a car; at run time only the tilt moves the anchor.
class Kinemo_BodyTilt_Anchor : public engine::vehicle::VehicleComponent {
 public:
  /// Parts bound through a constraint object of their own.
  std::vector<engine::Ref<engine::Transform>> targetTransforms;
  /// Package components bound directly.
  std::vector<engine::Ref<engine::Component>> targetComponents;

  /// True when added (false when already listed).
  bool AddTarget(engine::Transform* t);
  bool RemoveTarget(engine::Transform* t);
  bool AddComponentTarget(engine::Component* c);
  bool RemoveComponentTarget(engine::Component* c);
  /// Empties both lists; false.
  bool ClearTargets();
  /// Binds every listed part not yet bound; true when it bound at least one.
  bool CheckParentConsts();

 private:
  bool BindComponent(engine::Component& c);
  bool BindTransform(engine::Transform& t);
};
