#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class MeshFilter;
}

namespace CarDamage {

class VehicleDamage;

/// Marks a mesh under the car as deformable: it registers with the car's VehicleDamage.
class DamageMesh : public engine::MonoBehaviour {
 public:
  DamageMesh() = default;
  /// The filter as the scene sets it; without one, the object's own filter is taken.
  explicit DamageMesh(engine::render::MeshFilter* meshFilter);

  engine::Ref<engine::render::MeshFilter> _meshFilter;

  /// The VehicleDamage among the parents, looked up on use.
  VehicleDamage* vehicleDamage();

 protected:
  void Awake() override;

 private:
  engine::Ref<VehicleDamage> _vehicleDamage;
};

}  // namespace CarDamage
