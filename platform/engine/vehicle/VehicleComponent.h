#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::vehicle {

class VehicleController;

/// Base of the per-car components: finds its car among its parents and registers in the car's
/// slot for its type. Every enable and disable calls Reload.
class VehicleComponent : public MonoBehaviour {
 public:
  /// The car above this component (inactive objects included), found on first use; may be none.
  VehicleController* CarController();
  /// Hands the car over (the car's own set-up does this).
  void SetCarController(VehicleController* car);
  /// Returns the component to its start state; called on enable and disable.
  virtual void Reload() {}
  /// A contact near this component (lamps break on it): the impulse times the car's light-damage multiplier.
  virtual void OnCollision(float /*impulse*/) {}
  /// The car's damage was repaired.
  virtual void OnRepair() {}

  void Awake() override;
  void OnEnable() override { Reload(); }
  void OnDisable() override { Reload(); }

 private:
  Ref<VehicleController> car_;
};

}  // namespace engine::vehicle
