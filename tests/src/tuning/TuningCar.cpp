/*
 * Builds a complete tunable car in code, so the tests need no asset files. One function assembles
 * the objects, their materials, the detail components that say which material slot each tuner
 * drives, and finally the manager. Spawn creates the car at once and gathers pointers to its
 * components, while NetworkedTemplate returns a prefab for a room to create later. The read
 * helpers at the end let tests look at mounted parts and material values.
 */
#include "TuningCar.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/data/Addressables.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheel.h"
#include "tuning/CarTuningKit.h"
#include "tuning/ChromeDetail.h"
#include "tuning/ChromeTuner.h"
#include "tuning/DiskPaintDetail.h"
#include "tuning/DiskPaintTuner.h"
#include "tuning/GlassDetail.h"
#include "tuning/GlassTuner.h"
#include "tuning/PaintDetail.h"
#include "tuning/PaintTuner.h"
#include "tuning/PartTuner.h"
#include "tuning/PlateDetail.h"
#include "tuning/PlateTuner.h"
#include "race/LN_PlayerHandler.h"
#include "tuning/TireTuner.h"
#include "tuning/TuningManager.h"
#include "tuning/WheelbaseTuner.h"
#include "tuning/WheelsITuner.h"
#include "tuning/WheelsTuner.h"

namespace test {

using engine::GameObject;
using engine::render::Material;
using engine::render::Renderer;

namespace {

GameObject* Child(GameObject& parent, const std::string& name) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  return child;
}

// The position of a material in the list is the slot number that a detail's materialIndex refers
// to.
Renderer* Part(GameObject& parent, const std::string& name, std::vector<engine::render::MaterialRef> materials) {
  auto* renderer = Child(parent, name)->AddComponent<Renderer>();
  renderer->sharedMaterials = std::move(materials);
  return renderer;
}

// Everything the tuners act on is built before the manager is added, because the manager loads and
// applies its record when it is created.
void Build(GameObject& root, const std::string& saveName, const std::optional<TuningManager::View>& view) {
  root.AddComponent<engine::vehicle::VehicleController>();
  root.AddComponent<LN_PlayerHandler>()->VehicleName = saveName;
  // One source material goes to several renderers, or to two slots of one renderer, so the tests
  // cover tuners that meet shared materials.
  auto paintSource = std::make_shared<Material>("Car Paint");
  auto rimSource = std::make_shared<Material>("Rim Paint");
  auto glassSource = std::make_shared<Material>("Glass");

  CarTuningKit::Tuners tuners = CarTuningKit::AddTuners(*Child(root, "Tuning"));
  PartTuner* part = tuners.part;
  WheelsTuner* wheels = tuners.wheels;
  part->_partName = "Spoiler";
  // These keys are looked up in the addressable catalogue, so RegisterParts has to run before a
  // car is built; both public entry points do so.
  part->parts.assign(std::begin(TuningCar::kPartKeys), std::end(TuningCar::kPartKeys));
  part->_partsRoot = Child(root, "Parts Mount")->transform();

  for (const char* name : {"Body", "Hood"}) {
    // The paint sits in slot 1 behind a dummy, so a tuner that ignored materialIndex and painted
    // slot 0 would be noticed.
    auto* detail = Part(root, name, {std::make_shared<Material>("Dummy"), paintSource})->gameObject()
                       ->AddComponent<PaintDetail>();
    detail->renderer = detail->GetComponent<Renderer>();
    detail->materialIndex = 1;
  }
  // A single renderer carries two details, "D" for slot 0 and "E" for slot 1, which start with the
  // same material.
  auto* rim = Part(root, "Rim", {rimSource, rimSource});
  for (int slot = 0; slot < 2; ++slot) {
    auto* detail = rim->gameObject()->AddComponent<DiskPaintDetail>();
    detail->paintName = slot == 0 ? "D" : "E";
    detail->renderer = rim;
    detail->materialIndex = slot;
  }
  for (bool inside : {false, true}) {
    auto* window = Part(root, inside ? "Inside Window" : "Window", {glassSource});
    auto* detail = window->gameObject()->AddComponent<GlassDetail>();
    detail->renderer = window;
    detail->isInside = inside;
  }
  // The starting material is neither of the two the chrome detail can switch to, so finding
  // "Chrome" on a spawned car shows that the tuner has run.
  auto* trim = Part(root, "Trim", {std::make_shared<Material>("Trim Base")});
  auto* chromeDetail = trim->gameObject()->AddComponent<ChromeDetail>();
  chromeDetail->renderer = trim;
  chromeDetail->materialIndex = 0;
  chromeDetail->chrome = std::make_shared<Material>("Chrome");
  chromeDetail->nonChrome = std::make_shared<Material>("Black Plastic");

  for (int i = 0; i < 4; ++i) {
    auto* wheelObject = Child(root, "Wheel " + std::to_string(i));
    wheelObject->AddComponent<engine::WheelCollider>();
    auto* vehicleWheel = wheelObject->AddComponent<engine::vehicle::VehicleWheel>();
    auto* model = Child(*wheelObject, "Model");
    vehicleWheel->wheelModel = model->transform();
    WheelsTuner::Wheel wheel;
    // Wheels 0 and 1 are at the front, 2 and 3 at the back.
    wheel.isBack = i >= 2;
    wheel.visual = model->transform();
    wheel.collider = vehicleWheel;
    wheels->wheels.push_back(wheel);
  }

  auto* plateDetail = Child(root, "Plate")->AddComponent<PlateDetail>();
  // One mount for each of nine plate types, found by position since the objects share one name.
  for (int type = 0; type < 9; ++type) plateDetail->spawns.emplace_back(Child(*plateDetail->gameObject(), "Spawn")->transform());

  // Must stay last: from here the manager can load, and it needs the finished tuners and details.
  CarTuningKit::AddManager(root, saveName, tuners)->view = view;
}

}  // namespace

void TuningCar::RegisterParts() {
  for (const char* key : kPartKeys) {
    std::string name = key;
    // The prefabs add nothing to the object they are given; the name is enough for MountedParts to
    // tell them apart.
    engine::Addressables::Register(name, std::make_shared<engine::Prefab>(engine::Prefab{name, [](GameObject&) {}}));
  }
}

engine::Prefab TuningCar::NetworkedTemplate(const std::string& saveName) {
  RegisterParts();
  // The name is captured by value because the prefab is used after this call has returned. The
  // network view is added first, so it is present when Build adds the manager.
  return engine::Prefab{"Networked Tuning Car", [saveName](GameObject& root) {
                          root.AddComponent<engine::net::NetworkView>();
                          Build(root, saveName, std::nullopt);
                        }};
}

// The returned struct holds plain pointers into the spawned objects and owns none of them, so they
// must not be used once the car is destroyed or the engine restarted.
TuningCar TuningCar::Spawn(const std::string& saveName, std::optional<TuningManager::View> view) {
  RegisterParts();
  engine::Prefab prefab{"Tuning Car", [saveName, view](GameObject& root) { Build(root, saveName, view); }};
  TuningCar car;
  car.root = engine::Instantiate(prefab);
  car.manager = car.root->GetComponent<TuningManager>();
  car.paint = car.root->GetComponentInChildren<PaintTuner>();
  car.disks = car.root->GetComponentInChildren<DiskPaintTuner>();
  car.glass = car.root->GetComponentInChildren<GlassTuner>();
  car.chrome = car.root->GetComponentInChildren<ChromeTuner>();
  car.part = car.root->GetComponentInChildren<PartTuner>();
  car.tires = car.root->GetComponentInChildren<TireTuner>();
  car.rims = car.root->GetComponentInChildren<WheelsITuner>();
  car.wheelbase = car.root->GetComponentInChildren<WheelbaseTuner>();
  car.wheels = car.root->GetComponentInChildren<WheelsTuner>();
  car.plate = car.root->GetComponentInChildren<PlateTuner>();
  // Compares the whole name, so "Window" does not match "Inside Window", and gives null when
  // nothing matches.
  auto find = [&](const char* name) {
    for (auto* r : car.root->GetComponentsInChildren<Renderer>())
      if (r->name() == name) return r;
    // The cast gives both return statements one type, which the lambda's deduced return type
    // requires.
    return static_cast<Renderer*>(nullptr);
  };
  car.body = find("Body");
  car.hood = find("Hood");
  car.rim = find("Rim");
  car.window = find("Window");
  car.insideWindow = find("Inside Window");
  car.trim = find("Trim");
  car.partsRoot = car.part->_partsRoot->gameObject();
  return car;
}

std::vector<std::string> TuningCar::MountedParts() const {
  std::vector<std::string> names;
  for (engine::Transform* child : partsRoot->transform()->children())
    if (!child->gameObject()->IsDestroyPending()) names.push_back(child->gameObject()->name());
  return names;
}

engine::Color TuningCar::ColorOf(const Renderer& renderer, const char* property) const {
  // Reads the last slot: slot 1 for the body, where the paint is, and the single slot of a window.
  // The renderer must have at least one material.
  return renderer.sharedMaterials.back()->GetColor(Material::PropertyToID(property));
}

float TuningCar::FloatOf(const Renderer& renderer, const char* property) const {
  return renderer.sharedMaterials.back()->GetFloat(Material::PropertyToID(property));
}

}  // namespace test
