#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/ZeroTo100Run.h"

namespace engine::vehicle {
class VehicleController;
}

/// Times the player car's standing starts to 100 km/h (60 mph with imperial units) every
/// physics step and reports them.
class ZeroTo100Calculator : public engine::MonoBehaviour {
 public:
  engine::Event<> RunStarted;
  /// Seconds from standstill to the target.
  engine::Event<float> RunCompleted;
  engine::Event<> RunAborted;

  bool IsRunning() const { return run.IsRunning; }
  /// Game seconds since the running run's start; 0 when none runs.
  float Elapsed() const;
  /// Ends a running run as aborted; the car must stand still again for the next one.
  void Cancel();
  const ZeroTo100Run& Run() const { return run; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  ZeroTo100Run run;
  engine::Ref<engine::vehicle::VehicleController> trackedCar;
};
