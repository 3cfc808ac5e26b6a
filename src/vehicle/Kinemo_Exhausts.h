#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {
class VehicleExhaust;
}

/// Drives the car's exhaust outlets: idle smoke with the throttle, flames while the muffler
/// crackles, flares towards the camera. The first outlet is simulated; the others copy it.
class Kinemo_Exhausts : public engine::vehicle::VehicleComponent {
 public:
  /// The car's outlets, collected from the whole car whenever the list is empty; the first is the master.
  const std::vector<engine::Ref<engine::vehicle::VehicleExhaust>>& Exhaust();
  /// Collects the outlets under this component (inactive included).
  void GetAllExhausts();
  /// Flare brightness for an angle in degrees off the outlet's axis and a distance in metres.
  static float FlareBrightness(float angle, float distance, float flareBrightness);

  void Start() override;
  void LateUpdate() override;

 private:
  void Smoke(engine::vehicle::VehicleExhaust& master, bool running, float speed, float throttle);
  void Flames(engine::vehicle::VehicleExhaust& master, bool running, float throttle);
  void Flares();
  void CopyParticles();

  std::vector<engine::Ref<engine::vehicle::VehicleExhaust>> _exhausts;
};
