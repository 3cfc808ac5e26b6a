#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class LODGroup;
class Renderer;
}  // namespace engine::render

namespace Corvane::Drone::Model {

/// Makes the drone model a shadow caster only: no detail levels, hidden parts, unseen renderers.
class DroneLogic : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::render::LODGroup> _lodGroup;
  std::vector<engine::Ref<engine::render::Renderer>> _renderers;
  std::vector<engine::Ref<engine::GameObject>> _disableObjects;

  void Start() override;
};

}  // namespace Corvane::Drone::Model
