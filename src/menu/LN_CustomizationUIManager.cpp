/*
 * Drives the showroom's customisation screen from the car on display. Every frame it finds that
 * car through the main menu, enables the buttons whose manager the car has, and copies four
 * ratings to the sliders. Panel switching is separate and runs on call: the panels are closed
 * first, so at most one of them stays open.
 */
#include "menu/LN_CustomizationUIManager.h"

#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleCustomizer.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleStability.h"
#include "engine/vehicle/VehicleWheel.h"
#include "menu/LN_CarStats.h"
#include "menu/LN_MainMenuHandler.h"

using engine::vehicle::VehicleController;
using engine::vehicle::VehicleCustomizer;

void LN_CustomizationUIManager::CloseCustomizationPanels() {
  for (auto* panel : {&paints, &wheels, &customization, &upgrades, &spoilers, &sirens, &decals, &neons})
    if (*panel) (*panel)->SetActive(false);
}

void LN_CustomizationUIManager::OpenCustomizationPanel(engine::GameObject* panel) {
  CloseCustomizationPanels();
  if (panel) panel->SetActive(true);
}

// Measures each figure against a fixed full mark without clamping: a maximum speed of 200 gives
// 0.5, and 500 gives 1.25. A missing engine or stability component, or a car with no front wheel,
// rates 0 there.
std::array<float, 4> LN_CustomizationUIManager::Ratings(VehicleController& car) {
  const auto* motor = car.Engine();
  const auto* stability = car.GetVehicleComponent<engine::vehicle::VehicleStability>();
  float frontBrake = 0;
  // The first front wheel found stands for the car's brakes.
  for (engine::vehicle::VehicleWheel* wheel : car.Wheels())
    if (LN_CarStats::IsFrontWheel(car, *wheel)) {
      frontBrake = wheel->maxBrakeTorque;
      break;
    }
  // Handling averages two helpers, each full at 0.65: strengths of 0.65 and 0.325 give (1 + 0.5) *
  // 0.5 = 0.75.
  return {motor ? motor->maximumTorqueAsNM / 800 : 0,
          stability ? (stability->tractionHelperStrength / 0.65f + stability->steerHelperStrength / 0.65f) * 0.5f : 0,
          frontBrake / 6000, car.maximumSpeed / 400};
}

void LN_CustomizationUIManager::UpdateButtons(const VehicleCustomizer* customizer) {
  const std::pair<engine::Ref<engine::Button>*, const engine::Ref<engine::Component> VehicleCustomizer::*> pairs[] = {
      {&paintsButton, &VehicleCustomizer::PaintManager},
      {&wheelsButton, &VehicleCustomizer::WheelManager},
      {&customizationButton, &VehicleCustomizer::CustomizationManager},
      {&upgradesButton, &VehicleCustomizer::UpgradeManager},
      {&spoilersButton, &VehicleCustomizer::SpoilerManager},
      {&sirensButton, &VehicleCustomizer::SirenManager},
      {&decalsButton, &VehicleCustomizer::DecalManager},
      {&neonsButton, &VehicleCustomizer::NeonManager},
  };
  // Without a customizer every button is disabled.
  for (const auto& [button, manager] : pairs)
    if (*button) (*button)->SetInteractable(customizer && static_cast<bool>(customizer->*manager));
}

void LN_CustomizationUIManager::Update() {
  LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
  VehicleController* car = menu ? menu->currentCar.get() : nullptr;
  VehicleCustomizer* customizer = car ? car->GetVehicleComponent<VehicleCustomizer>() : nullptr;
  UpdateButtons(customizer);
  // The bars keep their last values while no car is on display.
  if (!customizer) return;
  const auto ratings = Ratings(*car);
  // The order must match the array returned by Ratings.
  engine::Ref<engine::Slider>* bars[] = {&engine, &handling, &brake, &speed};
  for (std::size_t i = 0; i < ratings.size(); ++i)
    if (*bars[i]) (*bars[i])->SetValueWithoutNotify(ratings[i]);
}
