/*
 * Simulates smoke and flame on the first outlet and repeats its particles on the others. Start
 * fills the list, and LateUpdate then runs smoke, flames and flares before copying, so the copies
 * carry what was set for the master in the same frame. Flares are worked out for each outlet by
 * itself, since angle and distance to the camera differ. Without an engine only the master's smoke
 * is switched off and the copying goes on.
 */
#include "vehicle/Kinemo_Exhausts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "engine/vehicle/VehicleRegistry.h"

using engine::render::ParticleSystem;
using engine::vehicle::ExhaustCrackleSound;
using engine::vehicle::VehicleExhaust;

namespace {

// Idle smoke only at walking pace.
constexpr float kSmokeUpToKmh = 20;
constexpr float kFlameResetThrottle = 0.25f;

bool Fires(const engine::Ref<ExhaustCrackleSound>& crackle) {
  return crackle && crackle->isActiveAndEnabled() && crackle->IsPlayingFire;
}

// Writes only on a change, as LateUpdate asks for the same state frame after frame.
void SetSmoke(ParticleSystem& smoke, bool on) {
  if (smoke.emissionEnabled() != on) smoke.SetEmissionEnabled(on);
}

}  // namespace

const std::vector<engine::Ref<VehicleExhaust>>& Kinemo_Exhausts::Exhaust() {
  // Dropping a dead first entry moves the next outlet up to master. The whole car is searched
  // again only when no entry is left.
  std::erase_if(_exhausts, [](auto& e) { return !e; });
  if (_exhausts.empty())
    if (auto* car = CarController())
      for (VehicleExhaust* e : car->GetComponentsInChildren<VehicleExhaust>(true)) _exhausts.emplace_back(e);
  return _exhausts;
}

void Kinemo_Exhausts::GetAllExhausts() {
  _exhausts.clear();
  for (VehicleExhaust* e : GetComponentsInChildren<VehicleExhaust>(true)) _exhausts.emplace_back(e);
}

float Kinemo_Exhausts::FlareBrightness(float angle, float distance, float flareBrightness) {
  if (!(distance > 0)) return std::max(flareBrightness, 0.0f);
  // At angle 0, distance 4 and brightness 1 this gives 1 * 1 * 0.5 = 0.5. The angle factor falls
  // to 0 just past 90 degrees and turns negative behind the outlet, where max holds the result at
  // 0.
  return std::max(((100 - 1.11f * angle) / 100) * (4 / distance * flareBrightness) * 0.5f, 0.0f);
}

void Kinemo_Exhausts::Start() { GetAllExhausts(); }

void Kinemo_Exhausts::LateUpdate() {
  if (_exhausts.empty() || !_exhausts[0]) return;
  VehicleExhaust& master = *_exhausts[0];
  auto* car = CarController();
  auto* motor = car ? car->Engine() : nullptr;
  if (motor) {
    Smoke(master, motor->engineRunning, car->speed, car->throttleInput_V);
    Flames(master, motor->engineRunning, car->throttleInput_V);
    Flares();
  } else if (master.smoke) {
    SetSmoke(*master.smoke, false);
  }
  CopyParticles();
}

void Kinemo_Exhausts::Smoke(VehicleExhaust& master, bool running, float speed, float t) {
  if (!master.smoke) return;
  ParticleSystem& smoke = *master.smoke;
  if (!running || std::fabs(speed) > kSmokeUpToKmh) {
    SetSmoke(smoke, false);
    return;
  }
  SetSmoke(smoke, true);
  // Throttle scales the maximum and the minimum is the floor: with limits 5 and 50, throttle 0.5
  // gives 25 while 0.04 gives 2, raised to 5. Each minimum must not exceed its maximum, or clamp
  // is undefined.
  smoke.rateOverTime = std::clamp(master.maxEmission * t, master.minEmission, master.maxEmission);
  smoke.startSpeed = std::clamp(master.maxSpeed * t, master.minSpeed, master.maxSpeed);
  smoke.startSize = std::clamp(master.maxSize * t, master.minSize, master.maxSize);
}

void Kinemo_Exhausts::Flames(VehicleExhaust& master, bool running, float throttle) {
  if (!master.flame) return;
  bool popping = false;
  if (running) {
    // flameTime adds up the popping time since the throttle was last at 0.25 or more; a pause in
    // the crackle does not reset it.
    if (throttle >= kFlameResetThrottle) master.flameTime = 0;
    popping = Fires(master.mufflerCrackle) || Fires(master.mufflerCrackleOpponent);
    if (popping) master.flameTime += engine::Time::deltaTime();
  } else if (master.smoke) {
    SetSmoke(*master.smoke, false);
  }
  master.popping = popping;
  // Written in every case, so a stopped engine or a silent muffler also puts out flame and light.
  master.flame->SetEmissionEnabled(popping);
  master.flame->lightsEnabled = popping;
  if (master.flameLight) master.flameLight->SetEnabled(popping);
}

void Kinemo_Exhausts::Flares() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  engine::Component* camera = registry ? registry->activeMainCamera.get() : nullptr;
  if (!camera) return;
  for (auto& ref : _exhausts) {
    VehicleExhaust* outlet = ref.get();
    if (!outlet || !outlet->lensFlare) continue;
    engine::Vector3 toCamera = camera->transform()->position() - outlet->transform()->position();
    // With the camera at the outlet there is no direction: keep the last brightness.
    if (toCamera.sqrMagnitude() > 0 && outlet->transform()->forward().sqrMagnitude() > 0)
      outlet->finalFlareBrightness = FlareBrightness(engine::Vector3::Angle(outlet->transform()->forward(), toCamera),
                                                     toCamera.magnitude(), outlet->flareBrightness);
    // The flare takes strength and tint from the flame light, so a light of zero intensity gives
    // no flare, whatever the angle.
    if (outlet->flameLight) {
      outlet->lensFlare->intensity = outlet->finalFlareBrightness * outlet->flameLight->intensity;
      outlet->lensFlare->tint = outlet->flameLight->color;
    }
  }
}

void Kinemo_Exhausts::CopyParticles() {
  if (_exhausts.size() < 2 || !_exhausts[0]) return;
  const auto& source = _exhausts[0]->allParticles;
  std::vector<engine::render::Particle> buffer;
  for (size_t i = 0; i < source.size(); ++i) {
    if (!source[i]) continue;
    // The buffer is shared by all systems and must fit the current one before GetParticles fills
    // it; count then tells the receivers how much of it to use.
    buffer.resize(static_cast<size_t>(source[i]->particleCount()));
    int count = source[i]->GetParticles(buffer);
    for (size_t k = 1; k < _exhausts.size(); ++k) {
      // Systems are paired by their index in allParticles, so the outlets need the same order. An
      // outlet with a shorter list simply skips the rest.
      VehicleExhaust* other = _exhausts[k].get();
      if (other && i < other->allParticles.size() && other->allParticles[i])
        other->allParticles[i]->SetParticles(buffer, count);
    }
  }
}
