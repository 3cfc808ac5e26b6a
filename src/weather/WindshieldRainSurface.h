#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"
#include "engine/tasks/AsyncTask.h"

namespace WindshieldEffects {

/// What a car's rain and the windshield scheduler use of a windshield rain surface: the spawn
/// settings the rain sets, the glass material it hands over, and one tick of the droplets.
class WindshieldRainSurface : public engine::MonoBehaviour {
 public:
  /// Spawn events per second.
  float m_SpawnRate = 500;
  /// Percentage of cells that receive a droplet in one spawn event.
  float m_SpawnAmount = 0.3f;
  /// The windshield glass material that receives the droplet texture.
  engine::render::MaterialRef m_RainMaterial;

  /// Pushes the settings to the surface's shaders.
  virtual void UpdateShaderValues() {}
  /// One step of the droplets and one drawing; only for a surface that has started.
  virtual engine::AsyncTask<void> UpdateLogic() = 0;
  /// True once the surface has started and built what a tick needs.
  virtual bool IsInitialized() const = 0;
};

}  // namespace WindshieldEffects
