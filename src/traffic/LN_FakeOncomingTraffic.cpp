/*
 * Fills the opposite lanes with scenery cars that are moved by arithmetic alone. Start spreads the
 * cars over the lanes and builds each from a weighted random model, stripped to its visuals.
 * LateUpdate then slides every slot towards lower z and wraps it within a window around the
 * camera, so the same cars are reused endlessly. A car's drawn place is its slot plus a random
 * offset and sway, which Reroll renews when the car passes out behind.
 */
#include "traffic/LN_FakeOncomingTraffic.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/TrafficModelLoad.h"
#include "traffic/TrafficPlateDetail.h"
#include "traffic/TrafficSliders.h"

namespace {

/// The unqualified class name of a component.
std::string ShortTypeName(const engine::Component& component) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(component).name();
  std::free(demangled);
  // Keeps the text after the last "::", so "a::b::Foo" becomes "Foo".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

// Leaves z untouched when there is no main camera; both callers rely on this by setting a fallback
// first.
bool CameraZ(float& z) {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return false;
  z = camera->transform()->position().z;
  return true;
}

template <class F>
void ForEachObject(engine::GameObject& root, F&& visit) {
  visit(root);
  // Read after the visit and held as a copy, so changes to the hierarchy do not disturb the loop.
  std::vector<engine::Transform*> children = root.transform()->children();
  for (engine::Transform* child : children) ForEachObject(*child->gameObject(), visit);
}

}  // namespace

bool LN_FakeOncomingTraffic::IsLightingAnchor(const engine::Component& component) {
  std::string name = ShortTypeName(component);
  return name == LightingAnchorType || name == LightingAnchorOverrideType;
}

// Weighted draw in which negative weights count as zero. With weights 3, 0, 1 and r = 3, the
// subtractions give 0, 0, -1, so the third entry is picked. If all weights are zero, r never drops
// below zero and the first entry is used.
engine::PrefabRef LN_FakeOncomingTraffic::PickModel() const {
  if (!carList || carList->trafficCars.empty()) return nullptr;
  const auto& entries = carList->trafficCars;
  long long total = 0;
  for (const auto& entry : entries) total += std::max(entry.frequence, 0);
  // The sum is kept in 64 bits and capped at the largest int before the draw.
  int r = engine::Random::Range(0, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
  for (const auto& entry : entries) {
    r -= std::max(entry.frequence, 0);
    if (r < 0) return entry.trafficCar;
  }
  return entries.front().trafficCar;
}

engine::Transform* LN_FakeOncomingTraffic::CreateModel(const engine::Prefab& prefab, engine::Transform* parent) {
  engine::GameObject* copy = engine::Instantiate(prefab, parent);
  if (!copy) return nullptr;
  // Painting must come before stripping, which removes the paint script.
  if (auto* paint = copy->GetComponentInChildren<TrafficModelLoad>(true)) paint->SetRandomColor();
  StripToVisuals(*copy);
  copy->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  return copy->transform();
}

void LN_FakeOncomingTraffic::StripToVisuals(engine::GameObject& root) {
  // Only a direct child named "Lights" is removed, not one found deeper.
  if (engine::Transform* lights = root.transform()->Find("Lights"); lights && lights->parent() == root.transform())
    engine::Object::DestroyImmediate(lights->gameObject());
  for (auto* plate : root.GetComponentsInChildren<TrafficPlateDetail>(true))
    if (!plate->IsDestroyPending()) engine::Object::DestroyImmediate(plate->gameObject());
  // Done while LN_TrafficCar still exists, because its wheel list is the only way here to tell
  // wheels from other renderers.
  if (auto* car = root.GetComponent<LN_TrafficCar>())
    for (auto& wheel : car->wheelModels)
      if (wheel)
        for (auto* renderer : wheel->gameObject()->GetComponentsInChildren<engine::render::Renderer>(true))
          renderer->shadowCastingMode = engine::render::ShadowCastingMode::Off;

  // Shared by both passes below, so a decal projector or lighting anchor that is itself a script
  // survives the first one too.
  auto keepsScript = [](const engine::Component& c) {
    return dynamic_cast<const engine::render::DecalProjector*>(&c) || IsLightingAnchor(c);
  };
  auto keeps = [&](const engine::Component& c) {
    return dynamic_cast<const engine::Transform*>(&c) || dynamic_cast<const engine::render::MeshFilter*>(&c) ||
           dynamic_cast<const engine::render::Renderer*>(&c) || dynamic_cast<const engine::render::LODGroup*>(&c) ||
           keepsScript(c);
  };
  // Scripts first, so none runs against a half-stripped car; then every other kind.
  ForEachObject(root, [&](engine::GameObject& go) {
    for (auto* script : go.GetComponents<engine::MonoBehaviour>())
      if (!keepsScript(*script)) engine::Object::DestroyImmediate(script);
  });
  ForEachObject(root, [&](engine::GameObject& go) {
    // Collected first, so nothing is destroyed while the component list is being walked.
    std::vector<engine::Component*> doomed;
    for (auto& c : go.components())
      if (!keeps(*c)) doomed.push_back(c.get());
    for (auto* c : doomed) engine::Object::DestroyImmediate(c);
  });
}

// The lane's limit bounds the shift along the road; a lane without an entry gets none.
void LN_FakeOncomingTraffic::Reroll(Car& car) {
  float limit = car.lane >= 0 && static_cast<size_t>(car.lane) < laneMaxOffsets.size()
                    ? laneMaxOffsets[static_cast<size_t>(car.lane)]
                    : 0.0f;
  car.offset = engine::Random::Range(-limit, limit);
  car.sway = engine::Random::Range(-LaneSway, LaneSway);
}

void LN_FakeOncomingTraffic::Start() {
  if (!carList || carList->trafficCars.empty() || lanes.empty()) {
    SetEnabled(false);
    return;
  }
  int count = std::max(engine::PlayerPrefs::GetInt(TrafficSliders::AmountRunKey, 30), MinCarCount);
  // Dividing by 3.6 turns a stored 100 into about 27.8 units per second.
  speed = static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::SpeedRunKey, 100)) / 3.6f;
  loopLength = behindCamera + aheadOfCamera;
  float z0 = 0;
  CameraZ(z0);
  lastCameraZ = z0;

  engine::GameObject* holder = engine::GameObject::Create("Fake Oncoming Cars");
  // The holder stays inactive until every car is built and stripped, so no copy is active while it
  // still has its scripts.
  holder->SetActive(false);
  holder->transform()->SetParent(transform(), false);
  int n = static_cast<int>(lanes.size());
  laneMaxOffsets.assign(lanes.size(), 0);
  cars.clear();
  for (int i = 0; i < n; ++i) {
    // The remainder goes to the first lanes: 30 cars over 4 lanes give 8, 8, 7, 7.
    int m = count / n + (i < count % n ? 1 : 0);
    if (m <= 0) continue;
    float spacing = loopLength / static_cast<float>(m);
    // Two neighbours shifted fully towards each other still keep MinGap: with spacing 40 and a gap
    // of 10, each may move 15, leaving 10. Tighter spacing gives no shift.
    laneMaxOffsets[static_cast<size_t>(i)] = std::max(0.0f, (spacing - MinGap) / 2);
    float phase = engine::Random::Range(0.0f, spacing);
    for (int j = 0; j < m; ++j) {
      engine::PrefabRef model = PickModel();
      engine::Transform* t = model ? CreateModel(*model, holder->transform()) : nullptr;
      Car car{t, i, z0 - behindCamera + phase + spacing * static_cast<float>(j), 0, 0};
      Reroll(car);
      cars.push_back(car);
    }
  }
  holder->SetActive(true);
}

void LN_FakeOncomingTraffic::LateUpdate() {
  float a = lastCameraZ;
  CameraZ(a);
  // On a large camera jump the slots move along with it, so the cars keep their places relative to
  // the view. Smaller moves leave the slots alone and are handled by wrapping.
  float jump = std::abs(a - lastCameraZ) >= TeleportDistance ? a - lastCameraZ : 0;
  lastCameraZ = a;
  float step = engine::Time::deltaTime() * speed;
  for (Car& car : cars) {
    car.slot += jump - step;
    if (car.slot < a - behindCamera) {
      // Wrapping by the full loop length keeps the lane's spacing. With 50 behind and 250 ahead, a
      // car at -51 from the camera reappears at 249, where its new offset is applied.
      car.slot += loopLength;
      Reroll(car);
    } else if (car.slot >= a - behindCamera + loopLength) {
      car.slot -= loopLength;
    }
    if (engine::Transform* t = car.transform.get())
      t->SetPosition({lanes[static_cast<size_t>(car.lane)] + car.sway, roadHeight, car.slot + car.offset});
  }
}
