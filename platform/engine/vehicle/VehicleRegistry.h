#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::vehicle {

class VehicleCamera;
class VehicleController;

/// The scene's list of cars with the active player car and cameras. A scene may have none.
class VehicleRegistry : public MonoBehaviour {
 public:
  /// The registry of the loaded scenes, or none.
  static VehicleRegistry* Instance();
  /// The registry, made on an object "VehicleRegistry" when the scene has none.
  static VehicleRegistry* GetOrCreate();

  Ref<VehicleController> activePlayerVehicle;
  Ref<VehicleCamera> activePlayerCamera;
  /// The camera that renders the scene (any component on its object).
  Ref<Component> activeMainCamera;

  /// Cars in registration order; destroyed ones are skipped.
  std::vector<VehicleController*> allVehicles() const;
  /// The same walk without a copy, for per-frame callers.
  template <class F>
  void ForEachVehicle(F&& visit) const {
    for (auto& v : vehicles_)
      if (v) visit(v.get());
  }
  void RegisterVehicle(VehicleController* car);
  void DeRegisterVehicle(VehicleController* car);
  /// Makes the car the player's: registered, camera target, event raised.
  void RegisterPlayerVehicle(VehicleController* car);
  void DeRegisterPlayerVehicle();
  void RegisterCamera(VehicleCamera* camera);

  /// The game's set-up of each scene's registry: raised at its creation and when it is disabled.
  static StaticEvent<VehicleRegistry*> OnRegistryCreated;
  static StaticEvent<VehicleRegistry*> OnRegistryDisabled;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<Ref<VehicleController>> vehicles_;
};

}  // namespace engine::vehicle
