#include "startup/LoadingSpawn.h"

#include "account/PlayerCars.h"
#include "engine/core/Application.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/core/Prefab.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"

using engine::vehicle::VehicleApi;
using engine::vehicle::VehicleController;

void LoadingSpawn::Start() { Spawn(engine::Ref<LoadingSpawn>(this)).Forget(); }

engine::AsyncTask<void> LoadingSpawn::Spawn(engine::Ref<LoadingSpawn> self) {
  engine::CancellationToken ct = engine::GetCancellationTokenOnDestroy(self.get());
  auto catalogue = PlayerCars::Instance();
  if (!catalogue || catalogue->Count() < 1) co_return;
  // The preview loads at low priority beside the chain; the old priority comes back however
  // the load ends.
  const engine::ThreadPriority priority = engine::Application::backgroundLoadingPriority();
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  int index = engine::Random::Range(0, catalogue->Count());
  engine::PrefabRef car;
  try {
    car = co_await catalogue->LoadCarAsync(index, false, ct);
  } catch (const engine::OperationCanceledException&) {
    engine::Application::SetBackgroundLoadingPriority(priority);
    co_return;  // the start scene went away first
  } catch (...) {
    engine::Application::SetBackgroundLoadingPriority(priority);
    throw;
  }
  engine::Application::SetBackgroundLoadingPriority(priority);
  // A missing template shows nothing, silently.
  if (!self || !car || !*car) co_return;
  self->Place(*car);
}

void LoadingSpawn::Place(const engine::Prefab& car) {
  engine::Transform* at = carSpawnLocation ? carSpawnLocation.get() : transform();
  engine::GameObject* spawned = engine::Instantiate(car, at->position(), at->rotation());
  if (!spawned) return;
  currentCar = spawned;
  // The package's spawn of a car that is not the player's, not controllable, engine off; a
  // template without a vehicle (a plain display model) is just shown.
  VehicleController* vehicle = spawned->GetComponent<VehicleController>();
  if (!vehicle) return;
  VehicleApi::SetControl(vehicle, false);
  VehicleApi::SetEngine(vehicle, false);
  if (engine::Rigidbody* body = vehicle->Rigid()) body->SetConstraints(kPreviewConstraints);
  if (auto* lights = vehicle->Lights()) lights->lowBeamHeadlights = true;
  VehicleApi::RegisterPlayerVehicle(vehicle, false, false);
}
