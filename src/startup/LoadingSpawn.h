#pragma once

#include "engine/tasks/AsyncTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Shows a random catalogue car in the start scene while the loading chain runs. The load is
/// cancelled when the component is destroyed (the start scene replaced).
class LoadingSpawn : public engine::MonoBehaviour {
 public:
  /// Rigid-body constraints of the preview car: it may only settle vertically and tilt
  /// (freeze position x 2 + freeze position z 8 + freeze rotation y 32).
  static constexpr int kPreviewConstraints = 42;

  engine::Ref<engine::Transform> carSpawnLocation;
  /// The spawned preview car's object (its VehicleController, when the template has one).
  engine::Ref<engine::GameObject> currentCar;

  void Start() override;

 private:
  static engine::AsyncTask<void> Spawn(engine::Ref<LoadingSpawn> self);
  void Place(const engine::Prefab& car);
};
