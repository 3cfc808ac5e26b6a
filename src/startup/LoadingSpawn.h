#pragma once

#include "core/AsyncTask.h"
#include "core/GameObject.h"
#include "core/MonoBehaviour.h"
#include "core/Ref.h"
#include "core/Transform.h"

/// Shows a random catalogue car in the start scene while the loading chain runs.
class LoadingSpawn : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> carSpawnLocation;
  /// The preview car, once spawned.
  engine::Ref<engine::GameObject> currentCar;

  void Start() override;

 private:
  static engine::AsyncTask<void> Spawn(engine::Ref<LoadingSpawn> self);
};
