#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Corvane::Drone::Model {

/// The drone's shadow: an unseen copy of the model that follows the body and turns only with its heading.
class DroneModel : public engine::MonoBehaviour {
 public:
  engine::PrefabRef model;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::GameObject> _drone;
};

}  // namespace Corvane::Drone::Model
