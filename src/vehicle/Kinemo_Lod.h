#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::render {
class Animator;
}
namespace engine::vehicle {
class VehicleAeroDynamics;
class VehicleAudio;
class VehicleDamage;
class VehicleLights;
class VehicleParticles;
class VehicleStability;
class VehicleWheel;
class VehicleWheelBlur;
}  // namespace engine::vehicle

/// Switches a car's costly parts off with its distance to the camera: level 0 runs all, 1 stops
/// wheel alignment, skid marks, lights, aerodynamics, stability, damage, particles and blur, 2 and
/// 3 also the sound and the driver's animation.
class Kinemo_Lod : public engine::vehicle::VehicleComponent {
 public:
  std::vector<engine::Ref<engine::vehicle::VehicleWheel>> wheelColliders;
  engine::Ref<engine::vehicle::VehicleLights> lights;
  engine::Ref<engine::vehicle::VehicleAudio> audios;
  engine::Ref<engine::vehicle::VehicleAeroDynamics> aeroDynamics;
  engine::Ref<engine::vehicle::VehicleStability> stability;
  engine::Ref<engine::vehicle::VehicleDamage> damage;
  engine::Ref<engine::vehicle::VehicleParticles> particles;
  engine::Ref<engine::vehicle::VehicleWheelBlur> wheelBlur;
  engine::Ref<engine::render::Animator> driver;
  bool forceToFirstLevel = false;
  bool forceToLatestLevel = false;
  int currentLODLevel = 0;
  int currentLODLevel_Old = 0;
  float lodFactor = 0.8f;

  /// Distance scale of the levels, 0.5 to 1.5.
  float LODFactor() const;
  /// The level for the distance to the active main camera; 0 without one.
  int GetLODLevel();
  /// The level for a distance at a factor.
  static int LevelAt(float distance, float factor);
  void LODLevelChanged();
  void FindAvatar();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Reload() override;
};
