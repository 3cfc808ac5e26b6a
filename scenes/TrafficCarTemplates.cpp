/*
 * Turns a fixed table of car models into weighted prefabs. CarList makes the list once and wraps
 * each row in a function; the objects of a car are made only when its prefab is instantiated and
 * Build runs. Build sets up the root and body, then the wheels, lights, paint and plates, all
 * measured from the model's size. The root's origin lies at ground level in the middle of the car,
 * with +z to the front.
 */
#include "TrafficCarTemplates.h"

#include <string>
#include <vector>

#include "account/PlateData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "traffic/LN_LensFlare.h"
#include "traffic/LN_LightBox.h"
#include "traffic/LN_LightDummy.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/TrafficLicensePlate.h"
#include "traffic/TrafficModelLoad.h"
#include "traffic/TrafficPlateDetail.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct Model {
  const char* name;
  int carIndex;
  // Weight relative to the other rows. The weights 4, 5, 3, 2 and 1 add up to 15, so the Sedan's 5
  // is a third of the total.
  int frequence;
  /// Width, height and length of the body, m.
  Vector3 size;
  float wheelRadius;
  bool squarePlate;
  std::vector<engine::Color> colors;
};

GameObject* Child(GameObject& parent, const std::string& name, const Vector3& local) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(parent.layer());
  go->transform()->SetParent(parent.transform(), false);
  go->transform()->SetLocalPosition(local);
  return go;
}

// A lamp: its light, drawn as its glass box only while it is lit, and for head and brake lamps a
// flare as bright as the light.
LN_LightDummy* Lamp(GameObject& lights, const std::string& name, const Vector3& at, bool flare) {
  GameObject* lamp = Child(lights, name, at);
  auto* light = lamp->AddComponent<LN_LightDummy>();
  auto* box = lamp->AddComponent<engine::render::Renderer>();
  // Each lamp has a material of its own, so changing one lamp's glass leaves the others as they
  // are.
  box->sharedMaterials = {std::make_shared<engine::render::Material>("Lamp Glass")};
  auto* lightBox = lamp->AddComponent<LN_LightBox>();
  lightBox->_light = light;
  lightBox->boxRenderer = box;
  if (flare) {
    auto* lens = lamp->AddComponent<LN_LensFlare>();
    lens->lightSource = light;
    lens->lensFlare = lamp->AddComponent<engine::render::LensFlare>();
  }
  return light;
}

void AddLights(GameObject& root, LN_TrafficCar& car, const Model& m) {
  GameObject* lights = Child(root, "Lights", Vector3::zero());
  // For the Sedan, 1.82 x 1.45 x 4.7, this gives x 0.71, y 0.6525 and z 2.35. The signal lamps sit
  // 0.1 further out, at 0.81, still inside the half width of 0.91.
  float x = m.size.x / 2 - 0.2f, y = m.size.y * 0.45f, z = m.size.z / 2;
  for (float side : {-1.0f, 1.0f}) {
    std::string s = side < 0 ? "L" : "R";
    car.headLights.emplace_back(Lamp(*lights, "Head" + s, {side * x, y, z}, true));
    car.brakeLights.emplace_back(Lamp(*lights, "Brake" + s, {side * x, y, -z}, true));
    // The signal list fills as front left, rear left, front right, rear right, so entries 0 and 1
    // are one side and 2 and 3 the other. Keep this order for any reader that goes by index.
    car.signalLights.emplace_back(Lamp(*lights, "SignalFront" + s, {side * (x + 0.1f), y, z}, false));
    car.signalLights.emplace_back(Lamp(*lights, "SignalRear" + s, {side * (x + 0.1f), y, -z}, false));
  }
}

void AddPlates(GameObject& root, const Model& m) {
  root.AddComponent<TrafficLicensePlate>()->squarePlate = m.squarePlate;
  auto data = PlateData::Instance();
  // Read each time a car is built. Without plate data the car still gets both mounts, but their
  // spawn lists stay empty.
  size_t types = data ? data->plateNames.size() : 0;
  for (float end : {-1.0f, 1.0f}) {
    // The extra 0.01 keeps the plate just clear of the body's end face; on the Sedan it sits at z
    // 2.36 against 2.35.
    GameObject* mount = Child(root, end < 0 ? "PlateRear" : "PlateFront", {0, 0.45f, end * (m.size.z / 2 + 0.01f)});
    auto* detail = mount->AddComponent<TrafficPlateDetail>();
    // One spawn per plate name, in the same order, so spawn i belongs to plateNames[i]. They all
    // share one place.
    for (size_t i = 0; i < types; ++i) detail->spawns.emplace_back(Child(*mount, "Mount" + std::to_string(i), {})->transform());
  }
}

void Build(GameObject& root, const Model& m) {
  // Has to come before any child is made: Child copies its parent's layer, so setting it later
  // would leave the body, wheels and lights on the old one.
  root.SetLayer(engine::LayerMask::NameToLayer("TrafficCar"));
  root.AddComponent<engine::Rigidbody>()->SetMass(1500);
  GameObject* body = Child(root, "Body", Vector3::zero());
  auto* box = body->AddComponent<engine::BoxCollider>();
  // Lifts the box so that its underside is 0.1 above the ground. The Sedan's centre is at 0.825,
  // and its body reaches from 0.1 to 1.55.
  box->SetCenter({0, m.size.y / 2 + 0.1f, 0});
  box->SetSize(m.size);
  auto* filter = body->AddComponent<engine::render::MeshFilter>();
  filter->mesh = m.name;
  // Every copy of a model shares its box.
  filter->sharedMesh = std::make_shared<engine::render::Mesh>(engine::render::PrimitiveMeshes::Box(m.size, box->center(), 1));
  auto* renderer = body->AddComponent<engine::render::Renderer>();
  renderer->localBounds = engine::Bounds(box->center(), m.size);
  // The paint entry below pairs this renderer with index 0, so "Body" has to stay first.
  renderer->sharedMaterials = {std::make_shared<engine::render::Material>("Body"),
                               std::make_shared<engine::render::Material>("Glass")};

  auto* car = root.AddComponent<LN_TrafficCar>();
  car->bodyCollider = box;
  car->CarIndex = m.carIndex;
  car->wheelRadius = m.wheelRadius;
  // The wheels are added front left, front right, rear left, rear right, each raised by its radius
  // so that it touches the ground. On the Sedan they stand at x 0.76 and z 1.41 from the middle.
  float wx = m.size.x / 2 - 0.15f, wz = m.size.z * 0.3f;
  for (float z : {wz, -wz})
    for (float x : {-wx, wx}) {
      GameObject* wheel = Child(root, z > 0 ? "WheelFront" : "WheelRear", {x, m.wheelRadius, z});
      wheel->AddComponent<engine::render::Renderer>();
      car->wheelModels.emplace_back(wheel->transform());
    }
  AddLights(root, *car, m);

  auto* paint = root.AddComponent<TrafficModelLoad>();
  paint->paints = {{renderer, 0}};
  int type = 0;
  // The second value cycles through 0, 1 and 2 in colour order: the Sedan's four colours get 0, 1,
  // 2 and 0, the Van's two get 0 and 1.
  for (const engine::Color& color : m.colors) paint->variants.push_back({color, type++ % 3});
  AddPlates(root, m);
}

const std::vector<Model>& Models() {
  // Built on the first call and shared afterwards. A new row needs a carIndex that no other row
  // uses.
  static const std::vector<Model> models = {
      {"Hatchback", 0, 4, {1.75f, 1.45f, 4.0f}, 0.31f, false,
       {{0.8f, 0.1f, 0.1f}, {0.9f, 0.9f, 0.92f}, {0.1f, 0.3f, 0.7f}, {0.2f, 0.2f, 0.2f}}},
      {"Sedan", 1, 5, {1.82f, 1.45f, 4.7f}, 0.33f, false,
       {{0.05f, 0.05f, 0.05f}, {0.6f, 0.6f, 0.62f}, {0.5f, 0.05f, 0.1f}, {0.85f, 0.85f, 0.8f}}},
      {"Crossover", 2, 3, {1.95f, 1.7f, 4.8f}, 0.37f, false,
       {{0.3f, 0.35f, 0.3f}, {0.95f, 0.95f, 0.95f}, {0.1f, 0.15f, 0.3f}}},
      {"Van", 3, 2, {2.0f, 2.2f, 5.3f}, 0.36f, true, {{0.95f, 0.95f, 0.95f}, {0.7f, 0.75f, 0.8f}}},
      {"Truck", 4, 1, {2.5f, 3.2f, 8.5f}, 0.5f, true, {{0.9f, 0.5f, 0.1f}, {0.2f, 0.4f, 0.2f}}},
  };
  return models;
}

}  // namespace

std::shared_ptr<const LN_TrafficCarList> TrafficCarTemplates::CarList() {
  static const std::shared_ptr<const LN_TrafficCarList> list = [] {
    auto made = std::make_shared<LN_TrafficCarList>();
    // The function captures a copy of its row, colours included, so a prefab does not refer back
    // to the table.
    for (const Model& m : Models())
      made->trafficCars.push_back(
          {std::make_shared<const engine::Prefab>(engine::Prefab{m.name, [m](GameObject& root) { Build(root, m); }}),
           m.frequence});
    return made;
  }();
  return list;
}
