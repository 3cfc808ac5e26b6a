/*
 * Builds a small car for the rain tests: a root with a body, a windshield and a RainObject wired
 * to both. MakeRainyCar creates the parts through DrawnPart and RainMaterial, then hands back
 * pointers to them in a RainyCar. Tests may still change the wiring before the first frame,
 * because RainObject collects its materials at the end of that frame.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/tasks/AsyncTask.h"
#include "weather/RainObject.h"
#include "weather/WindshieldRainSurface.h"

namespace test {

/// A windshield surface that counts what it is asked.
class FakeWindshieldSurface : public WindshieldEffects::WindshieldRainSurface {
 public:
  int shaderUpdates = 0;
  int ticks = 0;
  bool initialized = true;

  void UpdateShaderValues() override { ++shaderUpdates; }
  // The co_return makes this a coroutine, as the returned task type needs; with no co_await in the
  // body, a tick finishes as soon as it runs.
  engine::AsyncTask<void> UpdateLogic() override {
    ++ticks;
    co_return;
  }
  bool IsInitialized() const override { return initialized; }
};

/// A material whose shader has the wet variant (or not).
inline engine::render::MaterialRef RainMaterial(const std::string& name, bool takesRain = true) {
  // The keyword list decides whether RainObject takes the material. The name matters too: one
  // without "(Instance)" is copied for the car, so the material made here stays a shared asset.
  auto material = std::make_shared<engine::render::Material>(name);
  material->shader = std::make_shared<engine::render::Shader>(
      takesRain ? "Car/Rain Body" : "Car/Plain", takesRain ? std::vector<std::string>{"_RAIN_ENABLED"}
                                                           : std::vector<std::string>{"_OTHER"});
  return material;
}

inline engine::render::Renderer* DrawnPart(engine::GameObject& parent, const std::string& name,
                                           std::vector<engine::render::MaterialRef> materials) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  auto* renderer = go->AddComponent<engine::render::Renderer>();
  renderer->sharedMaterials = std::move(materials);
  return renderer;
}

/// A car with a body, a windshield with one surface, and its rain.
struct RainyCar {
  // The raw pointers do not own their objects and dangle once root is destroyed. The two material
  // references keep the shared originals alive, so a test can compare them with the car's copies.
  engine::GameObject* root = nullptr;
  RainObject* rain = nullptr;
  engine::render::Renderer* body = nullptr;
  engine::render::Renderer* windshield = nullptr;
  FakeWindshieldSurface* surface = nullptr;
  engine::render::MaterialRef paint;
  engine::render::MaterialRef glass;
};

inline RainyCar MakeRainyCar(const std::string& name = "Car", const engine::Vector3& at = {}) {
  RainyCar car;
  car.root = engine::GameObject::Create(name);
  car.root->transform()->SetPosition(at);
  car.paint = RainMaterial(name + " paint");
  car.glass = RainMaterial(name + " glass");
  car.body = DrawnPart(*car.root, "Body", {car.paint});
  car.windshield = DrawnPart(*car.root, "Windshield", {car.glass});
  car.windshield->localBounds = {{0, 1, 1}, {1.4f, 0.6f, 0.1f}};
  car.surface = car.windshield->gameObject()->AddComponent<FakeWindshieldSurface>();
  car.rain = car.root->AddComponent<RainObject>();
  car.rain->windshieldRenderer = car.windshield;
  car.rain->windshieldRains = {car.surface};
  // Slot index -1 offers all the material slots of the body; a index of 0 or more would name a
  // single slot.
  car.rain->renderers = {{car.body, -1}};
  return car;
}

}  // namespace test
