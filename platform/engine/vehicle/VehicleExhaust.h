#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::render {
class LensFlare;
class Light;
class ParticleSystem;
}  // namespace engine::render

namespace engine::vehicle {

class ExhaustCrackleSound;

/// One exhaust outlet: smoke, flames with their light, and a flare.
class VehicleExhaust : public VehicleComponent {
 public:
  Ref<render::ParticleSystem> smoke;
  float minEmission = 5, maxEmission = 20;
  float minSize = 1, maxSize = 4;
  float minSpeed = 0.1f, maxSpeed = 1;
  /// Flames, a sub-emitter of the smoke whose particles light up.
  Ref<render::ParticleSystem> flame;
  Ref<render::Light> flameLight;
  Ref<render::LensFlare> lensFlare;
  float flareBrightness = 1;
  /// Crackles of the player's and the opponent's engine-sound rig.
  Ref<ExhaustCrackleSound> mufflerCrackle;
  Ref<ExhaustCrackleSound> mufflerCrackleOpponent;
  /// Flames follow the crackle.
  bool syncWithEngineSound = true;

  float flameTime = 0;
  bool popping = false;
  float finalFlareBrightness = 0;
  /// Every particle system of the outlet in a fixed order.
  std::vector<Ref<render::ParticleSystem>> allParticles;
};

}  // namespace engine::vehicle
