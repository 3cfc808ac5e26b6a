#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The light states of the whole car; each lamp reads them.
class VehicleLights : public VehicleComponent {
 public:
  bool lowBeamHeadlights = false;
  bool highBeamHeadlights = false;
  bool brakeLights = false;
  bool reverseLights = false;
  bool indicatorsLeft = false;
  bool indicatorsRight = false;
  bool indicatorsAll = false;
  /// Seconds into the blink cycle: counts up while any indicator is on, wraps at 1 s; 0 otherwise.
  float indicatorTimer = 0;
  bool tailLightFound = false;
  bool highBeamWithLowBeamOnly = false;

  void Update() override;
};

}  // namespace engine::vehicle
