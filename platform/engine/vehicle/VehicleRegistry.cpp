/*
 * Tracks the scene's cars and ties together the player car, its camera and the change event. One
 * shared reference names the current registry; it is filled by the first awakened registry or by a
 * search, and dropped on destruction or a statics reset. Cars and cameras may register in either
 * order, since whichever comes second completes the link.
 */
#include "engine/vehicle/VehicleRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEvents.h"

namespace engine::vehicle {
namespace {

Ref<VehicleRegistry>& Current() {
  static Ref<VehicleRegistry> current;
  return current;
}

const bool registered = OnReset([] { Current().reset(); });

}  // namespace

VehicleRegistry* VehicleRegistry::Instance() {
  // Searches again on each call while nothing is held, so callers without a registry pay for a
  // scene search every time.
  if (!Current()) Current() = FindObjectOfType<VehicleRegistry>();
  return Current().get();
}

VehicleRegistry* VehicleRegistry::GetOrCreate() {
  if (VehicleRegistry* r = Instance()) return r;
  return GameObject::Create("VehicleRegistry")->AddComponent<VehicleRegistry>();
}

StaticEvent<VehicleRegistry*> VehicleRegistry::OnRegistryCreated;
StaticEvent<VehicleRegistry*> VehicleRegistry::OnRegistryDisabled;

void VehicleRegistry::Awake() {
  // Set before the event is raised, so handlers can already reach a registry through Instance. A
  // second registry doesn't displace the first.
  if (!Current()) Current() = this;
  // Cars that were enabled before the registry existed.
  for (VehicleController* car : FindObjectsOfType<VehicleController>()) RegisterVehicle(car);
  OnRegistryCreated.Raise(this);
}

void VehicleRegistry::OnDisable() { OnRegistryDisabled.Raise(this); }

void VehicleRegistry::OnDestroy() {
  // Only the current registry clears the reference; destroying a spare one leaves it alone.
  if (Current() == this) Current().reset();
}

std::vector<VehicleController*> VehicleRegistry::allVehicles() const {
  std::vector<VehicleController*> out;
  for (auto& v : vehicles_)
    if (v) out.push_back(v.get());
  return out;
}

void VehicleRegistry::RegisterVehicle(VehicleController* car) {
  if (!car) return;
  // Dropping dead references here keeps the list from growing as cars come and go.
  std::erase_if(vehicles_, [](auto& v) { return !v; });
  if (std::none_of(vehicles_.begin(), vehicles_.end(), [car](auto& v) { return v.get() == car; }))
    vehicles_.emplace_back(car);
}

void VehicleRegistry::DeRegisterVehicle(VehicleController* car) {
  std::erase_if(vehicles_, [car](auto& v) { return !v || v.get() == car; });
  // Removing the player's car also releases the camera and raises the change event with null.
  if (activePlayerVehicle == car) DeRegisterPlayerVehicle();
}

void VehicleRegistry::RegisterPlayerVehicle(VehicleController* car) {
  if (!car) return;
  RegisterVehicle(car);
  // Clears the flag on the previous car first, so two cars don't both count as the player's.
  // Registering the same car again skips this but still raises the event.
  if (VehicleController* old = activePlayerVehicle.get(); old && old != car) old->isPlayerVehicle = false;
  car->isPlayerVehicle = true;
  activePlayerVehicle = car;
  if (activePlayerCamera) activePlayerCamera->SetTarget(car);
  // Raised last, so handlers see the new car, flag and camera target in place.
  VehicleEvents::OnPlayerVehicleChanged.Raise(car);
}

void VehicleRegistry::DeRegisterPlayerVehicle() {
  if (VehicleController* old = activePlayerVehicle.get()) old->isPlayerVehicle = false;
  activePlayerVehicle.reset();
  if (activePlayerCamera) activePlayerCamera->RemoveTarget();
  VehicleEvents::OnPlayerVehicleChanged.Raise(nullptr);
}

void VehicleRegistry::RegisterCamera(VehicleCamera* camera) {
  activePlayerCamera = camera;
  if (camera && activePlayerVehicle) camera->SetTarget(activePlayerVehicle.get());
}

}  // namespace engine::vehicle
