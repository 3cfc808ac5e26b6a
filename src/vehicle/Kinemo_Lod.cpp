/*
 * Measures the car's distance to the active main camera and switches the car's parts by the
 * resulting level. Awake collects the parts from the car's controller; after that, Update picks a
 * level, forced or measured, and LODLevelChanged applies it. The previous level is kept so that a
 * measured level is applied only when it changes. Parts the car lacks are skipped.
 */
#include "vehicle/Kinemo_Lod.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/vehicle/VehicleAddons.h"
#include "engine/vehicle/VehicleAeroDynamics.h"
#include "engine/vehicle/VehicleAudio.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDamage.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleParticles.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleStability.h"
#include "engine/vehicle/VehicleWheel.h"
#include "engine/vehicle/VehicleWheelBlur.h"

using namespace engine::vehicle;

namespace {

// The empty check lets a car go without the part.
template <class T>
void Switch(const engine::Ref<T>& part, bool on) {
  if (part) part->SetEnabled(on);
}

}  // namespace

// The default lodFactor of 0.8 gives 0.7 / 0.9 + 0.5, about 1.28; values up to 0.1 give 0.5 and
// values from 1 give 1.5.
float Kinemo_Lod::LODFactor() const { return std::clamp((lodFactor - 0.1f) / 0.9f, 0.0f, 1.0f) + 0.5f; }

// At factor 1.28 the levels change at 64, 76.8 and 96; a distance exactly on a limit belongs to
// the farther level.
int Kinemo_Lod::LevelAt(float d, float f) {
  if (d < 50 * f) return 0;
  if (d < 60 * f) return 1;
  if (d < 75 * f) return 2;
  return 3;
}

int Kinemo_Lod::GetLODLevel() {
  auto* registry = VehicleRegistry::Instance();
  engine::Component* camera = registry ? registry->activeMainCamera.get() : nullptr;
  if (!camera) return 0;
  return LevelAt(engine::Vector3::Distance(transform()->position(), camera->transform()->position()), LODFactor());
}

void Kinemo_Lod::FindAvatar() {
  auto* car = CarController();
  driver = car ? car->GetComponentInChildren<engine::render::Animator>(true) : nullptr;
}

void Kinemo_Lod::Awake() {
  VehicleComponent::Awake();
  currentLODLevel = currentLODLevel_Old = 0;
  if (VehicleController* car = CarController()) {
    wheelColliders.assign(car->Wheels().begin(), car->Wheels().end());
    lights = car->Lights();
    audios = car->GetVehicleComponent<VehicleAudio>();
    aeroDynamics = car->AeroDynamics();
    stability = car->GetVehicleComponent<VehicleStability>();
    damage = car->GetVehicleComponent<VehicleDamage>();
    particles = car->GetVehicleComponent<VehicleParticles>();
    if (auto* addons = car->GetVehicleComponent<VehicleAddons>()) wheelBlur = addons->wheelBlur;
  }
  if (!driver) {
    engine::Debug::LogError(
        "There is no driver reference in Kinemo_Lod. Please assign reference by right click -> Find Avatar.");
    // The search comes after the error, so the message appears even when a driver is then found.
    FindAvatar();
  }
}

void Kinemo_Lod::OnEnable() {
  VehicleComponent::OnEnable();
  LODLevelChanged();
}

void Kinemo_Lod::Reload() {
  currentLODLevel = currentLODLevel_Old = 0;
  // Level 0 switches the parts on at once; the next Update measures again.
  LODLevelChanged();
}

void Kinemo_Lod::Update() {
  if (forceToFirstLevel) {
    // Forced levels are applied on every Update, so a part switched elsewhere is set back; the
    // first level wins when both flags are set.
    currentLODLevel = 0;
    LODLevelChanged();
  } else if (forceToLatestLevel) {
    currentLODLevel = 2;
    LODLevelChanged();
  } else {
    currentLODLevel = GetLODLevel();
  }
  if (currentLODLevel != currentLODLevel_Old) LODLevelChanged();
  currentLODLevel_Old = currentLODLevel;
}

void Kinemo_Lod::LODLevelChanged() {
  // Levels 2 and 3 switch the same parts, so forcing 2 already gives the least work.
  if (currentLODLevel < 0 || currentLODLevel > 3) return;
  bool near = currentLODLevel == 0;
  bool heard = currentLODLevel <= 1;
  for (auto& wheel : wheelColliders)
    if (wheel) wheel->alignWheels = wheel->drawSkid = near;
  Switch(lights, near);
  Switch(aeroDynamics, near);
  Switch(stability, near);
  Switch(damage, near);
  Switch(particles, near);
  Switch(audios, heard);
  Switch(wheelBlur, near);
  Switch(driver, heard);
}
