/*
 * Switches a car's reflection probe on or off and sets how many faces it renders per frame.
 * ApplySettings is the single place where the tier is applied; it runs on enable, on a change of
 * the player's vehicle and on a change of the budget. Update then only moves the face count
 * between the tier's value and 1 as the car's speed changes.
 */
#include "rendering/ReflectionSettings.h"

#include <algorithm>

#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "rendering/DrivingScene.h"
#include "rendering/ReflectionBudget.h"

int ReflectionSettings::Quality = 0;

namespace {

const bool registered = engine::OnReset([] { ReflectionSettings::Quality = 0; });

}  // namespace

ReflectionSettings::Tier ReflectionSettings::ChooseTier(int quality, int maxFacesPerFrame, bool drivingScene,
                                                        bool playersCar) {
  if (quality == 0 || maxFacesPerFrame <= 0 || !drivingScene || !playersCar) return {};
  if (quality == 1) return {1, true, true};
  // A budget of 1 gives this tier one face too, and Update then has nothing to cap.
  return {std::min(maxFacesPerFrame, 2), false, false};
}

// The caller keeps the flag between frames. With 15 and 3, the cap starts below 15 and ends above
// 18; at 16 the previous state holds, so a speed hovering around 15 does not toggle the face
// count.
int ReflectionSettings::CapFaces(bool& capped, int tierFaces, float speed, float below, float hysteresis) {
  if (capped) {
    if (speed > below + hysteresis) {
      capped = false;
      return tierFaces;
    }
    return 1;
  }
  if (below > 0 && speed < below) {
    capped = true;
    return 1;
  }
  return tierFaces;
}

void ReflectionSettings::Awake() {
  // A rig never renders before it has been evaluated.
  if (singlePerspectiveProbe) singlePerspectiveProbe->SetEnabled(false);
}

void ReflectionSettings::OnEnable() {
  Quality = engine::PlayerPrefs::GetInt("ReflQuality", 0);
  engine::vehicle::VehicleRegistry* registry = engine::vehicle::VehicleRegistry::Instance();
  // Evaluates the current car directly, because the events subscribed to below only report later
  // changes.
  ApplySettings(registry ? registry->activePlayerVehicle.get() : nullptr);
  engine::vehicle::VehicleEvents::OnPlayerVehicleChanged.Add(this, &ReflectionSettings::ApplySettings);
  ReflectionBudget::Changed.Add(this, &ReflectionSettings::OnBudgetChanged);
}

void ReflectionSettings::OnDisable() {
  // Mirrors the two Add calls in OnEnable, so a disabled rig cannot be switched back on by an
  // event.
  engine::vehicle::VehicleEvents::OnPlayerVehicleChanged.Remove(this, &ReflectionSettings::ApplySettings);
  ReflectionBudget::Changed.Remove(this, &ReflectionSettings::OnBudgetChanged);
}

// Uses the remembered car, as the budget event carries none.
void ReflectionSettings::OnBudgetChanged() { ApplySettings(activeController.get()); }

void ReflectionSettings::ApplySettings(engine::vehicle::VehicleController* car) {
  activeController = car;
  // A rig without a car is never the player's.
  const bool playersCar = car != nullptr && car == controller.get();
  const Tier tier = ChooseTier(Quality, ReflectionBudget::MaxFacesPerFrame(), DrivingScene::IsActive(), playersCar);
  if (tier.faces > 0) {
    if (reflectionProbe) {
      reflectionProbe->cullingMask = tier.lowLayers ? lowLayers : highLayers;
      reflectionProbe->SetEnabled(true);
    }
    tierFacesPerFrame = tier.faces;
    if (singlePerspectiveProbe) {
      singlePerspectiveProbe->facesPerFrame = tier.faces;
      singlePerspectiveProbe->skipWhenStationary = tier.skipWhenStationary;
      singlePerspectiveProbe->SetEnabled(true);
    }
  } else {
    if (reflectionProbe) reflectionProbe->SetEnabled(false);
    if (singlePerspectiveProbe) singlePerspectiveProbe->SetEnabled(false);
    tierFacesPerFrame = 0;
  }
  // The layers or the face count may have changed, so faces rendered under the old tier must not
  // count as current.
  if (tierFacesPerFrame > 0 && singlePerspectiveProbe) singlePerspectiveProbe->RequestFullRefresh();
  appliedFacesPerFrame = tierFacesPerFrame;
  // Clears the cap along with the applied count; if the car is still slow, the next Update caps it
  // again.
  lowSpeedCapped = false;
}

void ReflectionSettings::Update() {
  // A tier of 0 or 1 faces has nothing to lower.
  if (tierFacesPerFrame < 2) return;
  const float speed = controller ? controller->absoluteSpeed : 0.0f;
  const int faces = CapFaces(lowSpeedCapped, tierFacesPerFrame, speed, oneFaceBelowSpeed, oneFaceSpeedHysteresis);
  // Touches the probe only when the count changes.
  if (faces == appliedFacesPerFrame) return;
  appliedFacesPerFrame = faces;
  if (singlePerspectiveProbe) singlePerspectiveProbe->facesPerFrame = faces;
}
