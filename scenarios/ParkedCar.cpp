#include "scenarios/ParkedCar.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"

namespace test {

engine::vehicle::VehicleController* ParkedCar() {
  auto* car = engine::GameObject::Create("Car")->AddComponent<engine::vehicle::VehicleController>();
  car->SetEnabled(false);
  return car;
}

engine::vehicle::VehicleEngine* ParkedEngine(engine::vehicle::VehicleController& car) {
  auto* motor = car.gameObject()->AddComponent<engine::vehicle::VehicleEngine>();
  motor->SetEnabled(false);
  return motor;
}

}  // namespace test
