/*
 * Offers static calls that spawn a car, change its control, engine and gearbox settings, or make
 * it the player's car through the registry. Calls on a car act on it directly and ignore a null
 * one. The behaviour, mobile control and helper settings are kept apart, in one process-wide
 * record that the setters write and the getters read.
 */
#include "engine/vehicle/VehicleApi.h"

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace engine::vehicle {
namespace {

constexpr LogCategory kLog{"VehicleApi"};

struct Settings {
  int behavior = 0;
  MobileController mobile = MobileController::TouchScreen;
  bool angleHelper = false;
  bool steeringHelper = false;
};

// The function-local static is built on first use, so the record is ready even if another static
// initialiser asks for it.
Settings& State() {
  static Settings s;
  return s;
}

// Exists for its initialiser, which hooks the record into the engine's reset so settings from one
// run don't carry into the next.
const bool registered = OnReset([] { State() = Settings{}; });

}  // namespace

VehicleController* VehicleApi::SpawnVexa(const Prefab& vehicle, const Vector3& position, const Quaternion& rotation,
                                         bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning) {
  VehicleController* car = InstantiateAs<VehicleController>(vehicle, position, rotation);
  if (!car) {
    kLog.Error("The spawned template has no VehicleController.");
    return nullptr;
  }
  car->canControl = isControllable;
  car->SetEngineRunning(isEngineRunning);
  // Applies the same two settings again, because RegisterPlayerVehicle can also be called on its
  // own.
  if (registerAsPlayerVehicle) RegisterPlayerVehicle(car, isControllable, isEngineRunning);
  return car;
}

void VehicleApi::RegisterPlayerVehicle(VehicleController* car, bool isControllable, bool engineRunning) {
  if (!car) return;
  car->canControl = isControllable;
  car->SetEngineRunning(engineRunning);
  // Creates the registry if there is none; the null check above keeps a missing car from doing so.
  VehicleRegistry::GetOrCreate()->RegisterPlayerVehicle(car);
}

void VehicleApi::DeRegisterPlayerVehicle() {
  // Uses Instance rather than GetOrCreate, so clearing the player's car doesn't create a registry
  // just to empty it.
  if (VehicleRegistry* r = VehicleRegistry::Instance()) r->DeRegisterPlayerVehicle();
}

void VehicleApi::SetControl(VehicleController* car, bool isControllable) {
  if (car) car->canControl = isControllable;
}

void VehicleApi::SetEngine(VehicleController* car, bool engineRunning) {
  if (car) car->SetEngineRunning(engineRunning);
}

void VehicleApi::SetAutomaticGear(VehicleController* car, bool automatic) {
  // A car without a gearbox is left as it is.
  if (VehicleGearbox* box = car ? car->Gearbox() : nullptr) box->automaticGear = automatic;
}

// Stores the index without checking its range or touching any car.
void VehicleApi::SetBehavior(int behaviorIndex) { State().behavior = behaviorIndex; }
int VehicleApi::behavior() { return State().behavior; }
void VehicleApi::SetMobileController(MobileController controller) { State().mobile = controller; }
MobileController VehicleApi::mobileController() { return State().mobile; }
void VehicleApi::SetAngleHelper(bool on) { State().angleHelper = on; }
bool VehicleApi::angleHelper() { return State().angleHelper; }
void VehicleApi::SetSteeringHelper(bool on) { State().steeringHelper = on; }
bool VehicleApi::steeringHelper() { return State().steeringHelper; }

}  // namespace engine::vehicle
