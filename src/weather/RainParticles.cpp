#include "weather/RainParticles.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "weather/RainOcclusion.h"
#include "weather/WeatherManager.h"

namespace Weather {

void RainParticles::Apply(float rain) {
  _lastRainAmount = rain;
  if (!rainParticles) return;
  const auto& curve = WeatherManager::Instance()->particleAmountCurve;
  // A manager without a curve lets no rain fall.
  rainParticles->rateOverTime = (curve ? curve->Evaluate(rain) : 0.0f) * maxParticlesAmount;
}

void RainParticles::Start() {
  const float rain = WeatherManager::Instance()->Rain();
  if (rain != _lastRainAmount) Apply(rain);
}

void RainParticles::LateUpdate() {
  // A fixed slant in world axes: turning the camera does not turn the rain.
  const engine::Vector3 fall = engine::Physics::gravity() + engine::Vector3(2, -0.1f, -1.4f);
  transform()->SetRotation(engine::Quaternion::LookRotation(fall, engine::Vector3::up()));
  if (engine::render::Camera* camera = engine::render::Camera::main())
    transform()->SetPosition(camera->transform()->position());
  float rain = WeatherManager::Instance()->Rain();
  if (rainOcclusion) rain *= 1 - rainOcclusion->Occlusion();
  if (rain != _lastRainAmount) Apply(rain);
}

}  // namespace Weather
