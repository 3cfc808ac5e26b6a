#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/vehicle/VehicleController.h"
#include "rendering/SinglePerspectiveProbe.h"

/// A car's probe rig switch: on only for the player's car in a driving scene, with the tier of
/// the stored reflection quality under the reflection budget; the high tier drops to one face
/// per frame at low speed.
class ReflectionSettings : public engine::MonoBehaviour {
 public:
  /// What a rig renders: nothing (faces 0), or its layers, faces per frame and stationary skip.
  struct Tier {
    int faces = 0;
    bool lowLayers = false;
    bool skipWhenStationary = false;
  };
  /// The tier for a quality (0 off, 1 low, else high) under a budget, for a rig that is or is
  /// not on the player's car in a driving scene.
  static Tier ChooseTier(int quality, int maxFacesPerFrame, bool drivingScene, bool playersCar);
  /// One frame of the low-speed cap of a rig whose tier renders `tierFaces` (2 or more); returns
  /// the faces to render.
  static int CapFaces(bool& lowSpeedCapped, int tierFaces, float speed, float oneFaceBelowSpeed,
                      float oneFaceSpeedHysteresis);

  engine::Ref<engine::render::ReflectionProbe> reflectionProbe;
  engine::Ref<SinglePerspectiveProbe> singlePerspectiveProbe;
  engine::Ref<engine::vehicle::VehicleController> controller;
  int lowLayers = 0;
  int highLayers = -1;
  float oneFaceBelowSpeed = 15;
  float oneFaceSpeedHysteresis = 3;
  /// The stored reflection quality, read when a rig is enabled; shared by every rig.
  static int Quality;
  engine::Ref<engine::vehicle::VehicleController> activeController;
  int tierFacesPerFrame = 0;
  int appliedFacesPerFrame = 0;
  bool lowSpeedCapped = false;

  void ApplySettings(engine::vehicle::VehicleController* car);
  void OnBudgetChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
