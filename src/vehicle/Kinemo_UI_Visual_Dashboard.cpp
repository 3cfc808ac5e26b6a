/*
 * Reads the player's car on each late update and shows its gear, revolutions and speed. Start must
 * run first, since it reads the units and lets each dial note its starting look. Without a car the
 * needles get 0 and the gear shows "N".
 */
#include "vehicle/Kinemo_UI_Visual_Dashboard.h"

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "account/DistanceProgress.h"

using engine::vehicle::VehicleController;

float Kinemo_UI_Visual_Dashboard::Remap(float value, float from1, float to1, float from2, float to2) {
  // Avoids dividing by zero when both source ends are equal.
  if (to1 == from1) return value >= to1 ? to2 : from2;
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float Kinemo_UI_Visual_Dashboard::RPMDial::AngleFor(float value) const {
  // With 0 to 8000 mapped onto 0 to -240 degrees, 2000 gives -60, and 10000 runs on to -300.
  return Remap(value, minRpm, maxRpm, minAngle, maxAngle);
}

void Kinemo_UI_Visual_Dashboard::RPMDial::Init() {
  if (dial) dialOrgRotation = dial->localRotation();
  // Update returns to this colour at or below the threshold, so Init must come before the first
  // Update.
  if (text) initialColor = text->color();
}

void Kinemo_UI_Visual_Dashboard::RPMDial::Update(float value) {
  int axis = static_cast<int>(rotateAround);
  // An axis outside X, Y and Z leaves the needle as it is.
  if (dial && axis >= 0 && axis <= 2) {
    // The current angles are read first so that the other two axes keep theirs.
    engine::Vector3 euler = dial->localEulerAngles();
    float angle = AngleFor(value);
    if (rotateAround == RotateAround::X) euler.x = angle;
    if (rotateAround == RotateAround::Y) euler.y = angle;
    if (rotateAround == RotateAround::Z) euler.z = angle;
    dial->SetLocalEulerAngles(euler);
  }
  if (text) {
    text->SetText(engine::Format("{0:F0}", value));
    if (colorText) text->SetColor(value > speedThreshold ? textSpeedColor : initialColor);
  }
}

VehicleController* Kinemo_UI_Visual_Dashboard::CarController() const {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  return registry ? registry->activePlayerVehicle.get() : nullptr;
}

std::string Kinemo_UI_Visual_Dashboard::GearText(const VehicleController* car) {
  if (!car) return "N";
  // Tested before neutral, so a car whose direction is not 1 shows "R" even with NGearNow set.
  if (car->direction != 1) return "R";
  if (car->NGearNow) return "N";
  // Gears count from 0, so currentGear 0 shows as "1".
  return engine::Format("{0}", car->currentGear + 1);
}

void Kinemo_UI_Visual_Dashboard::Start() {
  // Read only here, so a later change of units shows once Start runs again.
  isImperial = engine::PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0) == 1;
  rPMDial.Init();
  speedDial.Init();
}

void Kinemo_UI_Visual_Dashboard::LateUpdate() {
  VehicleController* car = CarController();
  float rpm = car ? car->engineRPM : 0.0f;
  float speed = car ? (isImperial ? car->speedMph : car->absoluteSpeed) : 0.0f;
  if (gear) gear->SetText(GearText(car));
  rPMDial.Update(rpm);
  speedDial.Update(speed);
}
