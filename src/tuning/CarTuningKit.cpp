/*
 * Equips a car template for the garage: Fit adds the tuners on a child object, records the wheels
 * as built, then creates the painted parts, spoiler mount and plate mounts. The tuners are created
 * first because the wheel and spoiler steps fill them in, and the manager comes last, listing them
 * for the customizer. The wheels must already exist, as FitWheels only collects those it finds.
 */
#include "tuning/CarTuningKit.h"

#include <algorithm>

#include "account/PlateData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/Addressables.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleCustomizer.h"
#include "engine/vehicle/VehicleWheel.h"
#include "tuning/ChromeDetail.h"
#include "tuning/ChromeTuner.h"
#include "tuning/DiskPaintTuner.h"
#include "tuning/GlassDetail.h"
#include "tuning/GlassTuner.h"
#include "tuning/PaintDetail.h"
#include "tuning/PaintTuner.h"
#include "tuning/PartTuner.h"
#include "tuning/PlateDetail.h"
#include "tuning/PlateTuner.h"
#include "tuning/TireTuner.h"
#include "tuning/TuningManager.h"
#include "tuning/WheelbaseTuner.h"
#include "tuning/WheelsITuner.h"
#include "tuning/WheelsTuner.h"

using engine::GameObject;
using engine::render::Material;
using engine::render::Renderer;

namespace {

// The new object takes its parent's layer, so added parts stay on the same layer as the object
// they hang from.
GameObject* Child(GameObject& parent, const std::string& name) {
  GameObject* child = GameObject::Create(name);
  child->SetLayer(parent.layer());
  child->transform()->SetParent(parent.transform(), false);
  return child;
}

// Creates a new material on each call, so two parts given the same material name, such as the two
// glass parts, do not share one object.
Renderer* Shown(GameObject& parent, const std::string& name, const std::string& material) {
  auto* renderer = Child(parent, name)->AddComponent<Renderer>();
  renderer->sharedMaterials = {std::make_shared<Material>(material)};
  return renderer;
}

void RegisterSpoilers() {
  for (std::string_view key : CarTuningKit::kSpoilers) {
    // The keys are shared by all cars, so fitting a second car finds them registered and skips
    // them.
    if (engine::Addressables::Contains(key)) continue;
    std::string name(key);
    // The builder captures name by value because it runs later, after this loop's string is gone.
    engine::Addressables::Register(name, std::make_shared<engine::Prefab>(engine::Prefab{name, [name](GameObject& root) {
                                     root.AddComponent<engine::render::MeshFilter>()->mesh = name;
                                   }}));
  }
}

// The geometry the car was built with is its default, so tuning changes nothing until asked.
void FitWheels(GameObject& root, WheelsTuner& wheels, WheelbaseTuner& geometry) {
  for (auto* vehicleWheel : root.GetComponentsInChildren<engine::vehicle::VehicleWheel>(true)) {
    // The model is a separate child, which lets the tuners handle the visual apart from the wheel
    // component itself.
    GameObject* model = Child(*vehicleWheel->gameObject(), "Wheel Model");
    vehicleWheel->wheelModel = model->transform();
    WheelsTuner::Wheel wheel;
    // Front or back is read from the local z sign: -1.3 is a back wheel, 1.3 a front one, and
    // exactly 0 counts as front.
    wheel.isBack = vehicleWheel->transform()->localPosition().z < 0;
    wheel.visual = model->transform();
    wheel.collider = vehicleWheel;
    if (auto* physics = vehicleWheel->GetComponent<engine::WheelCollider>()) {
      // Each axle has one radius and one travel, so of two wheels on an axle the one visited last
      // sets them. A wheel with no WheelCollider leaves the values as they were.
      float& radius = wheel.isBack ? geometry.defaultValue.rRad : geometry.defaultValue.fRad;
      float& travel = wheel.isBack ? geometry.defaultValue.rDist : geometry.defaultValue.fDist;
      radius = physics->radius();
      travel = physics->suspensionDistance();
    }
    wheels.wheels.push_back(wheel);
  }
  WheelbaseHolder& d = geometry.defaultValue;
  // Copied after the loop, when both axles have been read, so the wheels tuner starts from the
  // same numbers as the geometry defaults.
  wheels.wheelRadius = d.fRad, wheels.wheelRadiusBack = d.rRad;
  wheels.wheelDistance = d.fDist, wheels.wheelDistanceBack = d.rDist;
  // Widens the limits to take in the built geometry: with a range of 0.30 to 0.38 and a built
  // radius of 0.40, the maximum becomes 0.40 and the minimum stays. A default already inside the
  // range changes nothing.
  for (auto field : {&WheelbaseHolder::fRad, &WheelbaseHolder::rRad, &WheelbaseHolder::fDist, &WheelbaseHolder::rDist}) {
    geometry.minValue.*field = std::min(geometry.minValue.*field, d.*field);
    geometry.maxValue.*field = std::max(geometry.maxValue.*field, d.*field);
  }
}

}  // namespace

CarTuningKit::Tuners CarTuningKit::AddTuners(GameObject& holder) {
  // Filled by position, so the order must follow the member order of Tuners.
  Tuners t{holder.AddComponent<PaintTuner>(),   holder.AddComponent<DiskPaintTuner>(), holder.AddComponent<GlassTuner>(),
           holder.AddComponent<ChromeTuner>(),  holder.AddComponent<PartTuner>(),      holder.AddComponent<WheelsTuner>(),
           holder.AddComponent<TireTuner>(),    holder.AddComponent<WheelsITuner>(),   holder.AddComponent<WheelbaseTuner>(),
           holder.AddComponent<PlateTuner>()};
  // These three act on the wheels through the one WheelsTuner, so they must share the same
  // instance.
  t.tires->_wheelsTuner = t.wheels;
  t.rims->_wheelsTuner = t.wheels;
  t.geometry->wheelsTuner = t.wheels;
  return t;
}

TuningManager* CarTuningKit::AddManager(GameObject& root, const std::string& saveName, const Tuners& t) {
  auto* manager = root.AddComponent<TuningManager>();
  manager->saveName = saveName;
  // The wheels tuner is left out of the list, being reached through the tyre, rim and geometry
  // tuners. The position in this list is the record order, so moving an entry changes which place
  // its data takes.
  manager->_tuners = {t.paint, t.disks, t.glass, t.chrome, t.part, t.tires, t.rims, t.geometry, t.plate};
  return manager;
}

void CarTuningKit::Fit(GameObject& root, const std::string& saveName) {
  Tuners tuners = AddTuners(*Child(root, "Tuning"));
  FitWheels(root, *tuners.wheels, *tuners.geometry);
  PartTuner* part = tuners.part;

  auto* body = Shown(root, "Paint", "Car Paint");
  body->gameObject()->AddComponent<PaintDetail>()->renderer = body;
  // Two glass parts, outer windows first and then the cabin side, told apart by isInside.
  for (bool inside : {false, true}) {
    auto* window = Shown(root, inside ? "Cabin Glass" : "Windows", "Glass");
    auto* detail = window->gameObject()->AddComponent<GlassDetail>();
    detail->renderer = window;
    detail->isInside = inside;
  }
  auto* trim = Shown(root, "Trim", "Chrome");
  auto* trimDetail = trim->gameObject()->AddComponent<ChromeDetail>();
  trimDetail->renderer = trim;
  // The chrome choice is the very material the trim already wears, so switching back restores the
  // built look.
  trimDetail->chrome = trim->sharedMaterials[0];
  trimDetail->nonChrome = std::make_shared<Material>("Black Trim");

  RegisterSpoilers();
  part->_partName = "Spoiler";
  part->_visualName = engine::LocalizedPhrase("Texts", "Garage spoiler");
  // Keys only; the position in kSpoilers becomes the part's index in this list.
  part->parts.assign(kSpoilers.begin(), kSpoilers.end());
  part->_partsRoot = Child(root, "Spoiler Mount")->transform();

  auto* plates = Child(root, "Rear Plate")->AddComponent<PlateDetail>();
  auto data = PlateData::Instance();
  // With no plate table the car gets a PlateDetail without mounts.
  std::size_t types = data ? data->plateNames.size() : 0;
  // One mount per plate name, in table order, so a plate type's index also finds its mount.
  for (std::size_t i = 0; i < types; ++i) plates->spawns.emplace_back(Child(*plates->gameObject(), "Plate Mount")->transform());

  // The garage is the car's one kind of customisation on offer.
  root.AddComponent<engine::vehicle::VehicleCustomizer>()->CustomizationManager = AddManager(root, saveName, tuners);
}
