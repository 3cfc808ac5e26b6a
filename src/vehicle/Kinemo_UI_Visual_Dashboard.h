#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
namespace engine::vehicle {
class VehicleController;
}

/// The race screen's dashboard: revolution and speed needles with their numbers and the gear.
/// Speeds follow the player's "Units" (1: miles per hour).
class Kinemo_UI_Visual_Dashboard : public engine::MonoBehaviour {
 public:
  enum class RotateAround { X = 0, Y = 1, Z = 2 };

  /// One needle with its number.
  struct RPMDial {
    engine::Ref<engine::Transform> dial;
    /// Degrees at minRpm and at maxRpm.
    float minAngle = 0, maxAngle = 0;
    float minRpm = 0, maxRpm = 0;
    RotateAround rotateAround = RotateAround::Z;
    engine::Quaternion dialOrgRotation = engine::Quaternion::identity();
    engine::Ref<engine::Text> text;
    /// Turns the number to textSpeedColor above speedThreshold.
    bool colorText = false;
    float speedThreshold = 120;
    engine::Color textSpeedColor{1, 0, 0, 1};
    engine::Color initialColor = engine::Color::white();

    void Init();
    void Update(float value);
    /// The needle angle for a value, not clamped.
    float AngleFor(float value) const;
  };

  engine::Ref<engine::Text> gear;
  bool isImperial = false;
  RPMDial rPMDial;
  RPMDial speedDial;

  /// The registry's player car, asked anew each time; none without a registry.
  engine::vehicle::VehicleController* CarController() const;
  /// Maps value from (from1, to1) onto (from2, to2); an empty source range gives the end the value reached.
  static float Remap(float value, float from1, float to1, float from2, float to2);
  /// The gear letter: "R" backwards, "N" in neutral, else the gear from 1.
  static std::string GearText(const engine::vehicle::VehicleController* car);

  void Start() override;
  void LateUpdate() override;
};
