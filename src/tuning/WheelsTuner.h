#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleWheel.h"

/// Builds the car's wheels from the shared tyre and rim table and sizes them per axle.
class WheelsTuner : public engine::MonoBehaviour {
 public:
  /// Width of the tyre templates at scale 1.
  static constexpr float TYRE_WIDTH = 0.2071f;

  struct Wheel {
    bool isBack = false;
    /// The wheel model, parent of the mounted tyre.
    engine::Ref<engine::Transform> visual;
    engine::Ref<engine::vehicle::VehicleWheel> collider;
    engine::Ref<engine::Transform> tyreInstance;
    engine::Ref<engine::Transform> diskInstance;
    int diskIndex = 0;
    int tyreIndex = 0;

    /// Mounts the tyre under the wheel model and the rim inside the tyre, replacing both.
    void Set(int tyre, int disk);
    void SetTyre(int index) { Set(index, diskIndex); }
    void SetDisk(int index) { Set(tyreIndex, index); }
    void Dispose();
  };

  float wheelRadius = 0.375f, wheelRadiusBack = 0.375f;
  float wheelWidth = 0.25f, wheelWidthBack = 0.25f;
  float wheelCamber = 0, wheelCamberBack = 0;
  float wheelDistance = 0.2f, wheelDistanceBack = 0.2f;
  float wheelOffset = 0, wheelOffsetBack = 0;
  int diskIndex = 0;
  int tyreIndex = 0;
  std::vector<Wheel> wheels;

  std::vector<Wheel>& Wheels() { return wheels; }
  float ScaleFactor() const { return wheelWidth / TYRE_WIDTH; }
  float ScaleFactorBack() const { return wheelWidthBack / TYRE_WIDTH; }

  void Start() override;
  void SetTire(int index);
  void SetDisk(int index);
  void ApplyDiskTire();
  void SetParams(float widthFront, float widthBack, float radiusFront, float radiusBack, float camberFront,
                 float camberBack, float distanceFront, float distanceBack, float offsetFront, float offsetBack);
  void SetWidth(float front, float back);
  void SetRadius(float front, float back);
  void SetCamber(float front, float back);
  void SetDistance(float front, float back);

 private:
  struct Axle {
    float radius, width, camber, distance, offset;
  };
  Axle AxleOf(const Wheel& wheel) const;
  static void ScaleVisual(Wheel& wheel, const Axle& axle);
};
