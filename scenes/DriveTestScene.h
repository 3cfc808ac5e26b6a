#pragma once

namespace engine::vehicle {
class VehicleController;
}

/// A plain scene for trying the controls: a long straight three-lane road, the vehicle
/// registry and one player car standing in the middle lane at z = 0, facing +z.
class DriveTestScene {
 public:
  static constexpr float RoadLength = 20000;
  static constexpr float LaneWidth = 3.5f;

  /// Builds the scene in the active scene and returns the player car.
  static engine::vehicle::VehicleController* Build();
};
