/*
 * Builders for the objects that weather tests share: a manager, a storm and a camera. Each returns
 * a raw pointer to a component on a newly created object.
 */
#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/storm/Thunderstorm.h"
#include "weather/WeatherManager.h"

namespace test {

/// A scene's weather manager as the scene sets it up: its fields are set before it wakes.
inline Weather::WeatherManager* MakeWeather(bool rainAllowed = true,
                                            std::optional<engine::AnimationCurve> curve =
                                                engine::AnimationCurve::Linear(0, 0, 1, 1)) {
  // The lambda captures the arguments by reference, so the prefab must not outlive this call. An
  // empty curve leaves the manager without one.
  engine::GameObject* go = engine::Instantiate(engine::Prefab{"Weather", [&](engine::GameObject& root) {
    auto* weather = root.AddComponent<Weather::WeatherManager>();
    weather->rainAllowed = rainAllowed;
    weather->particleAmountCurve = curve;
  }});
  return go->GetComponent<Weather::WeatherManager>();
}

inline engine::storm::Thunderstorm* MakeStorm() {
  return engine::GameObject::Create("Thunderstorm")->AddComponent<engine::storm::Thunderstorm>();
}

// Unrotated, the camera looks along +z, so tests put what it should see at positive z.
inline engine::render::Camera* MakeCamera(const engine::Vector3& at = {}) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition(at);
  return go->AddComponent<engine::render::Camera>();
}

}  // namespace test
