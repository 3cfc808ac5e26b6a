/*
 * Holds the tuning and run state of a looping stream of visual cars. Each Car ties a transform to
 * a lane index and its own slot, offset and sway, while speed and loopLength are shared by the
 * whole stream. Start and LateUpdate are the engine's entry points.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "traffic/LN_TrafficCarList.h"

/// Purely visual oncoming cars: stripped copies of the traffic templates sliding along fixed
/// lanes of the other carriageway in a loop around the camera, never touching the physics.
class LN_FakeOncomingTraffic : public engine::MonoBehaviour {
 public:
  struct Car {
    engine::Ref<engine::Transform> transform;
    int lane = 0;
    float slot = 0;
    float offset = 0;
    float sway = 0;
  };

  static constexpr float MinGap = 12;
  static constexpr float LaneSway = 0.3f;
  static constexpr float TeleportDistance = 100;
  static constexpr int MinCarCount = 4;
  static constexpr std::string_view LightingAnchorType = "LightingAnchor";
  static constexpr std::string_view LightingAnchorOverrideType = "LightingAnchorOverride";

  // The list stays alive while this component holds it, and it can't be changed through this
  // pointer.
  std::shared_ptr<const LN_TrafficCarList> carList;
  // Neighbouring entries lie 3.74 and 3.72 apart, on the negative side.
  std::vector<float> lanes{-8.05f, -11.79f, -15.51f};
  float roadHeight = 0;
  // With the defaults, 30 behind and 400 ahead span 430 in total.
  float behindCamera = 30;
  float aheadOfCamera = 400;
  std::vector<Car> cars;
  /// m/s.
  float speed = 0;
  float loopLength = 0;
  std::vector<float> laneMaxOffsets;
  float lastCameraZ = 0;

  engine::PrefabRef PickModel() const;
  static engine::Transform* CreateModel(const engine::Prefab& prefab, engine::Transform* parent);
  void Reroll(Car& car);
  static void StripToVisuals(engine::GameObject& root);
  static bool IsLightingAnchor(const engine::Component& component);

  void Start() override;
  void LateUpdate() override;
};
