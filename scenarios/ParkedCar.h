#pragma once

namespace engine::vehicle {
class VehicleController;
class VehicleEngine;
}  // namespace engine::vehicle

namespace test {

/// A car object "Car" whose controller does not step, so a test sets its readouts by hand.
engine::vehicle::VehicleController* ParkedCar();
/// The car's engine, added switched off for the same reason.
engine::vehicle::VehicleEngine* ParkedEngine(engine::vehicle::VehicleController& car);

}  // namespace test
