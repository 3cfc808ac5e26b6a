/*
 * Finds the mesh filter and the parent car's VehicleDamage on Awake and queues itself there for
 * deformation.
 */
#include "damage/DamageMesh.h"

#include "damage/VehicleDamage.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace CarDamage {

DamageMesh::DamageMesh(engine::render::MeshFilter* meshFilter) : _meshFilter(meshFilter) {}

VehicleDamage* DamageMesh::vehicleDamage() {
  if (!_vehicleDamage) _vehicleDamage = GetComponentInParent<VehicleDamage>(true);
  return _vehicleDamage.get();
}

void DamageMesh::Awake() {
  // Must come before AddMesh, which clears colours only when a filter is set.
  if (!_meshFilter) _meshFilter = GetComponent<engine::render::MeshFilter>();
  if (auto* damage = vehicleDamage()) damage->AddMesh(*this);
}

}  // namespace CarDamage
