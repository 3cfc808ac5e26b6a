/*
 * Feeds the active player car's speed, throttle and gear to a ZeroTo100Run each physics step and
 * turns its outcomes into events. The run holds the timing rules; this class chooses the car and
 * target and cancels when the car changes or the component is disabled.
 */
#include "vehicle/ZeroTo100Calculator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "account/DistanceProgress.h"

using engine::vehicle::VehicleController;

namespace {
// 60 mph in km/h.
constexpr float kImperialTargetKmh = 96.56068f;
}  // namespace

float ZeroTo100Calculator::Elapsed() const {
  // StartTime comes from fixedTime while this reads time, so the difference is kept from going
  // below 0.
  return run.IsRunning ? std::max(0.0f, engine::Time::time() - run.StartTime) : 0.0f;
}

void ZeroTo100Calculator::Cancel() {
  // Raises the event only if a run was going, so repeated calls report one abort.
  if (run.Cancel()) RunAborted.Raise();
}

// The units are read for the target only here, so a change takes effect at the next enable.
void ZeroTo100Calculator::OnEnable() { run.TargetKmh = DistanceProgress::IsImperial() ? kImperialTargetKmh : 100.0f; }

void ZeroTo100Calculator::OnDisable() {
  Cancel();
  trackedCar = nullptr;
}

void ZeroTo100Calculator::FixedUpdate() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  VehicleController* car = registry ? registry->activePlayerVehicle.get() : nullptr;
  // Cancelling also forgets the old car's standstill, so a new car cannot start a run on it.
  if (!car || car != trackedCar.get()) {
    Cancel();
    trackedCar = car;
    if (!car) return;
  }
  engine::Rigidbody* body = car->Rigid();
  // Only motion along the car's nose counts, so sliding sideways adds nothing; 27.78 m/s becomes
  // 100 km/h. Without a body the speed is 0, which the run takes as standing still.
  float speed = body ? engine::Vector3::Dot(body->velocity(), car->transform()->forward()) * 3.6f : 0.0f;
  bool forwardGear = car->direction == 1 && !car->reversingNow;
  switch (run.Step(engine::Time::fixedTime(), speed, car->throttleInput_V, forwardGear, car->IsControllableByPlayer())) {
    case ZeroTo100Run::Outcome::Started:
      RunStarted.Raise();
      break;
    case ZeroTo100Run::Outcome::Aborted:
      RunAborted.Raise();
      break;
    case ZeroTo100Run::Outcome::Completed:
      engine::Debug::Log(engine::Format("{0} acceleration time: {1:F2} seconds",
                                        DistanceProgress::IsImperial() ? "0-60 mph" : "0-100 km/h", run.Result));
      RunCompleted.Raise(run.Result);
      break;
    case ZeroTo100Run::Outcome::None:
      break;
  }
}
