/*
 * Fills the performance panel for the car on show in the menu. Update watches for a change of car
 * and starts UpdateValues, which writes speed, torque, pull and mass at once and the drive layout
 * two physics steps later. Axle questions go through IsFrontWheel, so the speed figure and the
 * layout text agree on which wheels are front.
 */
#include "menu/LN_CarStats.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/YieldInstructions.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleSpeedLimiter.h"
#include "engine/vehicle/VehicleWheel.h"
#include "menu/LN_MainMenuHandler.h"

using engine::vehicle::VehicleController;
using engine::vehicle::VehicleWheel;

namespace {

bool AxlePowered(VehicleController& car, bool front) {
  for (VehicleWheel* w : car.Wheels())
    if (w->isPower && LN_CarStats::IsFrontWheel(car, *w) == front) return true;
  return false;
}

// Label and slider are each optional, and the slider is set without running its change listeners.
void Show(engine::Text* label, engine::Slider* slider, const std::string& text, float value) {
  if (label) label->SetText(text);
  if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace

// Works in the car's local space, so its heading doesn't matter; a wheel at z = 0 counts as rear.
bool LN_CarStats::IsFrontWheel(VehicleController& car, VehicleWheel& wheel) {
  return car.transform()->InverseTransformPoint(wheel.transform()->position()).z > 0;
}

float LN_CarStats::CalculateMaxSpeed() { return car ? CalculateMaxSpeed(*car) : 0; }

float LN_CarStats::CalculateMaxSpeed(VehicleController& carRef) {
  VehicleController* c = &carRef;
  auto* engine = c->Engine();
  auto* gearbox = c->Gearbox();
  auto* differential = c->Differential();
  if (!engine || !gearbox || !differential || gearbox->gearRatios.empty()) return 0;

  // The differential drives one axle: the rear when it is powered, else the front.
  const bool front = !AxlePowered(*c, false) && AxlePowered(*c, true);
  // With both axles driven, or neither, front is false and the rear radii are summed.
  float r = 0;
  for (VehicleWheel* w : c->Wheels()) {
    engine::WheelCollider* collider = w->wheelCollider();
    if (collider && collider->enabled() && LN_CarStats::IsFrontWheel(*c, *w) == front) r += collider->radius();
  }
  // Left and right wheels of the one axle average to one radius; tiny sums stay as they are.
  if (r >= 0.1f) r /= 2;

  const float ratio = gearbox->gearRatios.back();
  const float drive = differential->finalDriveRatio;
  if (ratio == 0 || drive == 0) return 0;
  // Wheel circumference times wheel rpm gives metres per minute, then km/h. A radius of 0.33, 7000
  // rpm, a top gear of 0.8 and a final drive of 3.5 give 2500 wheel rpm and about 311 km/h.
  float top = 2 * std::numbers::pi_v<float> * r * (engine->maxEngineRPM / ratio / drive) * 60 / 1000;
  if (auto* limiter = c->GetVehicleComponent<engine::vehicle::VehicleSpeedLimiter>();
      limiter && !limiter->limitSpeedAtGear.empty())
    top = std::min(top, limiter->limitSpeedAtGear.back());
  return top;
}

float LN_CarStats::CalculateMaxHorsePower(const std::function<float(float)>& curve, float minRpm, float maxRpm,
                                          float torque, float rpmStep) {
  float best = 0;
  // A step of 0 or less could keep the loop from ever reaching maxRpm.
  if (!curve || rpmStep <= 0) return best;
  // maxRpm itself isn't sampled: 1000 to 3000 in steps of 1000 tests 1000 and 2000.
  for (float rpm = minRpm; rpm < maxRpm; rpm += rpmStep) {
    const float nm = curve(rpm) * torque;
    const float hp = rpm * nm / 5252;
    engine::Debug::Log(engine::Format("{0}: {1} | {2}", rpm, hp, nm));
    best = std::max(best, hp);
  }
  return best;
}

std::string LN_CarStats::Drivetrain(VehicleController& c) {
  const bool front = AxlePowered(c, true), rear = AxlePowered(c, false);
  if (front && rear) return "AWD";
  if (front) return "FWD";
  if (rear) return "RWD";
  return "";
}

void LN_CarStats::Update() {
  LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
  if (!menu || !menu->currentCar || menu->currentCar.get() == car.get()) return;
  // The car is stored before the routine starts because UpdateValues reads it, and the old routine
  // is stopped so that it can't write to the panel later.
  car = menu->currentCar;
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(UpdateValues());
}

engine::Routine LN_CarStats::UpdateValues() {
  VehicleController* c = car.get();
  if (!c) co_return;
  const float top = CalculateMaxSpeed();
  Show(maxSpeedText.get(), maxSpeed.get(), engine::Format("{0:F0}", top), top);

  const auto* engine = c->Engine();
  const float nm = engine ? engine->maximumTorqueAsNM : 0;
  const float torque = engine && engine->turboCharged ? nm * engine->turboChargerCoEfficient : nm;
  Show(powerText.get(), power.get(), engine::Format("{0:F0}", torque), torque);

  const float kg = c->Rigid() ? c->Rigid()->mass() : 0;
  const auto* gearbox = c->Gearbox();
  const auto* differential = c->Differential();
  const float first = gearbox && !gearbox->gearRatios.empty() ? gearbox->gearRatios.front() : 0;
  // First-gear pull per kilogram, without the turbo factor: 400 * 3.6 * 3.5 / 1400 = 3.6.
  const float figure = kg > 0 && differential ? nm * first * differential->finalDriveRatio / kg : 0;
  Show(dynamicsText.get(), dynamics.get(), engine::Format("{0:F1}", figure), figure);
  Show(massText.get(), mass.get(), engine::Format("{0:F0}", kg), kg);

  // The wheels of a freshly spawned car settle during the first physics steps.
  co_yield engine::WaitForFixedUpdate();
  co_yield engine::WaitForFixedUpdate();
  // The car may have been destroyed during the wait, so the reference is tested again and the
  // earlier raw pointer isn't used.
  if (!car) co_return;
  if (drivetrainText) drivetrainText->SetText(Drivetrain(*car));
}
