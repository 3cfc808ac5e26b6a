/*
 * Default values for building car templates, grouped as prefab references, layer names, tuning
 * numbers and asset paths. The prefab references start unset, while most of the paths and numbers
 * have usable starting values.
 */
#pragma once

#include <array>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

/// What the car-building tool uses to turn an imported model into a playable car template.
/// Nothing in the running game reads it.
struct CarCreationSettings {
  engine::Vector3 templateBodySize{0, 0, 0};
  engine::PrefabRef rigTemplate, reflectionProbePrefab, carRainPrefab, carShadowPrefab, platePrefab,
      ikSteeringWheelPrefab, exhaustPrefab, engineSoundLinkPrefab, headlightPrefab, wheelCameraPrefab;
  std::string driverPrefabFolder = "Assets/Drivers/Prefabs";
  /// Name of the body collider's physics material.
  std::string bodyPhysicsMaterial;
  engine::PrefabRef nicknameTextPrefab;
  // Layers are given by name, so these strings must match the project's layer names exactly,
  // spaces and underscores included.
  std::string vehicleLayerName = "Kinemo_Vehicle";
  std::string glassLayerName = "Blurred Glass";
  std::string wheelColliderLayerName = "Kinemo_WheelCollider";
  // Four thresholds in descending order; a new value should keep that order.
  std::array<float, 4> lodTransitions{70, 4, 1.3f, 0.1f};
  float nmCurveIdleValue = 0.8f;
  float nmCurveRedlineValue = 0.85f;
  float turboChargerCoEfficient = 1.25f;
  float comAboveWheelCentre = 0.049f;
  float frontWeightDistribution = 53;
  float steeringAngleMultiplier = 180;
  float steeringAngleSmoother = 5;
  // One root folder for each of the four sound families; the array size is fixed, so a fifth
  // family needs the type changed too.
  std::array<std::string, 4> soundPackRoots{"Assets/EngineSounds/General", "Assets/EngineSounds/Exotic",
                                            "Assets/EngineSounds/Japanese", "Assets/EngineSounds/Muscle"};
  std::string turboPrefabRoot = "Assets/EngineSounds/Turbo";
  std::string superchargerPrefabRoot = "Assets/EngineSounds/Supercharger";
  std::string cracklePrefabRoot = "Assets/EngineSounds/Crackle";
  std::string carCreationScenePath = "Assets/Scenes/CarCreation";
  // Ordinary and networked templates go to separate folders, both under Assets/Resources.
  std::string playerVehiclesFolder = "Assets/Resources/Player Vehicles";
  std::string netplayVehiclesFolder = "Assets/Resources/Netplay Player Vehicles";
};
