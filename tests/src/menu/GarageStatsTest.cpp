/*
 * Checks the figures and labels the garage shows for a car, the money label, and the customisation
 * buttons and panels. Cars are assembled in code with known engine, gearing and wheels, so the
 * expected numbers can be worked out by hand. Panel tests put a car into the menu's currentCar and
 * step frames until the display has followed. Several objects are kept inactive while they are
 * being wired.
 */
#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleCustomizer.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleSpeedLimiter.h"
#include "engine/vehicle/VehicleStability.h"
#include "engine/vehicle/VehicleWheel.h"
#include "menu/LN_CarStats.h"
#include "menu/LN_CurrencyText.h"
#include "menu/LN_CustomizationUIManager.h"
#include "menu/LN_MainMenuHandler.h"
#include "scenarios/ParkedCar.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::vehicle::VehicleController;

namespace {

class GarageStatsTest : public test::EngineTest {
 protected:
  // 7000 rpm, top gear 0.8, final drive 3.5, 0.33 m wheels: 311 km/h unlimited.
  VehicleController* Car(bool frontPower, bool rearPower, float limit = 0) {
    VehicleController* car = test::ParkedCar();
    car->gameObject()->AddComponent<engine::Rigidbody>()->SetMass(1400);
    auto* motor = test::ParkedEngine(*car);
    motor->maxEngineRPM = 7000;
    motor->maximumTorqueAsNM = 400;
    car->gameObject()->AddComponent<engine::vehicle::VehicleGearbox>()->gearRatios = {3.5f, 2, 1.2f, 0.8f};
    car->gameObject()->AddComponent<engine::vehicle::VehicleDifferential>()->finalDriveRatio = 3.5f;
    if (limit > 0) car->gameObject()->AddComponent<engine::vehicle::VehicleSpeedLimiter>()->limitSpeedAtGear = {90, limit};
    // The wheels are made front left, front right, rear left, rear right. Tests pick them by
    // index, so this order matters.
    for (float z : {1.3f, -1.3f})
      for (float x : {-0.8f, 0.8f}) {
        GameObject* w = GameObject::Create("Wheel");
        w->transform()->SetParent(car->transform(), false);
        w->transform()->SetLocalPosition({x, 0.33f, z});
        w->AddComponent<engine::WheelCollider>()->SetRadius(0.33f);
        w->AddComponent<engine::vehicle::VehicleWheel>()->isPower = z > 0 ? frontPower : rearPower;
      }
    return car;
  }

  LN_CarStats* Stats(VehicleController* car) {
    auto* stats = GameObject::Create("Stats")->AddComponent<LN_CarStats>();
    stats->car = car;
    return stats;
  }
};

TEST_F(GarageStatsTest, MaxSpeedFollowsWheelsGearingAndLimiter) {
  EXPECT_NEAR(Stats(Car(false, true))->CalculateMaxSpeed(), 311.02f, 0.01f);
  EXPECT_FLOAT_EQ(Stats(Car(false, true, 300))->CalculateMaxSpeed(), 300);
  // A limit of 400 lies above what the gearing allows, so the lower figure of 311 stands.
  EXPECT_NEAR(Stats(Car(true, false, 400))->CalculateMaxSpeed(), 311.02f, 0.01f) << "front-driven, under the limit";

  // A disabled wheel leaves one radius on the axle, which is still halved.
  VehicleController* oneWheel = Car(false, true);
  // Index 2 is the rear left wheel, on the powered axle of this car.
  oneWheel->Wheels()[2]->wheelCollider()->SetEnabled(false);
  EXPECT_NEAR(Stats(oneWheel)->CalculateMaxSpeed(), 311.02f / 2, 0.01f);
}

TEST_F(GarageStatsTest, DriveLayoutNamesThePoweredAxles) {
  struct Case {
    bool front, rear;
    const char* label;
  } cases[] = {{true, true, "AWD"}, {true, false, "FWD"}, {false, true, "RWD"}, {false, false, ""}};
  for (const Case& c : cases) EXPECT_EQ(LN_CarStats::Drivetrain(*Car(c.front, c.rear)), c.label) << c.label;
}

TEST_F(GarageStatsTest, ThePanelFillsWhenTheShowroomCarChanges) {
  GameObject* menuObject = GameObject::Create("Menu");
  // The object stays inactive, so the menu's own start-up does not run and the test alone decides
  // which car is on show.
  menuObject->SetActive(false);
  auto* menu = menuObject->AddComponent<LN_MainMenuHandler>();
  auto* stats = Stats(nullptr);
  GameObject* panel = stats->gameObject();
  auto label = [&](const char* name) { return GameObject::Create(name)->AddComponent<engine::Text>(); };
  stats->maxSpeedText = label("Top");
  stats->powerText = label("Torque");
  stats->dynamicsText = label("Pull");
  stats->massText = label("Mass");
  stats->drivetrainText = label("Drive");
  stats->maxSpeed = panel->AddComponent<engine::Slider>();

  VehicleController* car = Car(false, true, 300);
  car->Engine()->turboCharged = true;
  // The turbo factor counts in the torque label, 400 x 1.25 = 500, but not in the pull figure,
  // where 500 would give 4.375 instead of 3.5.
  car->Engine()->turboChargerCoEfficient = 1.25f;
  menu->currentCar = car;
  harness.Step();
  EXPECT_EQ(stats->maxSpeedText->text(), "300");
  EXPECT_EQ(stats->powerText->text(), "500");
  EXPECT_EQ(stats->dynamicsText->text(), "3.5") << "400 x 3.5 x 3.5 / 1400";
  EXPECT_EQ(stats->massText->text(), "1400");
  EXPECT_EQ(stats->drivetrainText->text(), "") << "the layout waits two physics steps";
  harness.StepSeconds(0.2f);
  EXPECT_EQ(stats->drivetrainText->text(), "RWD");

  // This car has no limiter, so 311 also shows that the 300 of the previous car is not kept.
  menu->currentCar = Car(true, false);
  harness.StepSeconds(0.2f);
  EXPECT_EQ(stats->maxSpeedText->text(), "311");
  EXPECT_EQ(stats->drivetrainText->text(), "FWD");
}

TEST_F(GarageStatsTest, MoneyLabelFlashesAndARepeatedChangeRestartsTheHighlight) {
  GameObject* go = GameObject::Create("Money");
  // The label is assigned while the object is inactive, so the component is fully wired when it is
  // first enabled.
  go->SetActive(false);
  auto* label = go->AddComponent<engine::Text>();
  label->SetColor({1, 1, 1, 1});
  auto* money = go->AddComponent<LN_CurrencyText>();
  money->text = label;
  go->SetActive(true);
  PlayerManager* account = PlayerManager::Instance();
  EXPECT_EQ(label->text(), "$" + std::to_string(account->Money()));

  account->AddMoney(100);
  EXPECT_EQ(label->text(), "$" + std::to_string(account->Money()));
  EXPECT_EQ(label->color(), money->highlightColor);
  // The second change comes after 0.8 s and is checked 0.8 s later. That is 1.6 s after the first
  // change, when a highlight that had not been restarted would be over.
  harness.StepSeconds(0.8f);
  account->AddMoney(100);
  harness.StepSeconds(0.8f);
  EXPECT_EQ(label->color(), money->highlightColor) << "the second change holds the highlight a full second again";
  // Now 1.5 s have passed since the second change, and the colour is part of the way back to
  // white.
  harness.StepSeconds(0.7f);
  EXPECT_GT(label->color().r, money->highlightColor.r);
  EXPECT_LT(label->color().g, 1);
  harness.StepSeconds(1);
  EXPECT_EQ(label->color(), engine::Color(1, 1, 1, 1));
  // The handle is cleared at the end of the fade, so it tells whether a highlight is running.
  EXPECT_FALSE(money->colorCoroutine);

  go->SetActive(false);
  const std::string shown = label->text();
  account->AddMoney(100);
  EXPECT_EQ(label->text(), shown) << "no longer listening while disabled";
}

TEST_F(GarageStatsTest, CustomisationButtonsFollowTheCarsManagersAndTheBarsRateIt) {
  GameObject* menuObject = GameObject::Create("Menu");
  menuObject->SetActive(false);
  auto* menu = menuObject->AddComponent<LN_MainMenuHandler>();
  auto* ui = GameObject::Create("Customization")->AddComponent<LN_CustomizationUIManager>();
  // The order of this array is the order of the digits in the flag strings below: paints first,
  // neons last.
  engine::Ref<engine::Button>* buttons[] = {&ui->paintsButton,   &ui->wheelsButton,   &ui->customizationButton,
                                            &ui->upgradesButton, &ui->spoilersButton, &ui->sirensButton,
                                            &ui->decalsButton,   &ui->neonsButton};
  for (auto* button : buttons) *button = GameObject::Create("Button")->AddComponent<engine::Button>();
  engine::Ref<engine::Slider>* bars[] = {&ui->engine, &ui->handling, &ui->brake, &ui->speed};
  // A starting value of 0.3 differs from every expected rating, so an untouched bar can be
  // recognised.
  for (auto* bar : bars) {
    *bar = GameObject::Create("Bar")->AddComponent<engine::Slider>();
    (*bar)->SetValueWithoutNotify(0.3f);
  }
  auto interactable = [&] {
    std::string flags;
    for (auto* button : buttons) flags += (*button)->interactable() ? '1' : '0';
    return flags;
  };
  auto ratings = [&] {
    std::vector<float> values;
    for (auto* bar : bars) values.push_back((*bar)->value());
    return values;
  };

  harness.Step();
  EXPECT_EQ(interactable(), "00000000") << "no car on show";
  VehicleController* plain = Car(false, true);
  menu->currentCar = plain;
  harness.Step();
  EXPECT_EQ(interactable(), "00000000") << "a car without a customizer";
  EXPECT_EQ(ratings(), std::vector<float>(4, 0.3f)) << "the bars keep their values";

  VehicleController* car = Car(true, true);
  auto* customizer = car->gameObject()->AddComponent<engine::vehicle::VehicleCustomizer>();
  // Two managers are set, which enables the first and last buttons and gives "10000001".
  customizer->PaintManager = GameObject::Create("Paints")->transform();
  customizer->NeonManager = GameObject::Create("Neons")->transform();
  car->maximumSpeed = 300;
  car->Wheels()[0]->maxBrakeTorque = 4500;  // front left; the rear wheels keep 3000
  menu->currentCar = car;
  harness.Step();
  EXPECT_EQ(interactable(), "10000001");
  EXPECT_EQ(ratings(), (std::vector<float>{0.5f, 0, 0.75f, 0.75f})) << "no stability aids rate handling 0";

  // Handling was 0 for want of this component and becomes 0.75 with these two strengths.
  auto* stability = car->gameObject()->AddComponent<engine::vehicle::VehicleStability>();
  stability->tractionHelperStrength = 0.65f;
  stability->steerHelperStrength = 0.325f;
  // Destroy is deferred, unlike DestroyImmediate. The first step lets the object go and the second
  // gives the buttons a frame in which to see that.
  engine::Object::Destroy(customizer->NeonManager->gameObject());
  harness.Step();
  harness.Step();
  EXPECT_EQ(interactable(), "10000000") << "a manager that is gone no longer counts";
  EXPECT_FLOAT_EQ(ui->handling->value(), 0.75f);
}

TEST_F(GarageStatsTest, OpeningACustomisationPanelClosesTheOthers) {
  auto* ui = GameObject::Create("Customization")->AddComponent<LN_CustomizationUIManager>();
  engine::Ref<GameObject>* panels[] = {&ui->paints,   &ui->wheels, &ui->customization, &ui->upgrades,
                                       &ui->spoilers, &ui->sirens, &ui->decals,        &ui->neons};
  // New objects are active, so all eight panels start open and the first call has to close seven
  // of them.
  for (auto* panel : panels) *panel = GameObject::Create("Panel");
  auto open = [&] {
    std::string flags;
    for (auto* panel : panels) flags += (*panel)->activeSelf() ? '1' : '0';
    return flags;
  };
  ui->OpenCustomizationPanel(ui->wheels.get());
  EXPECT_EQ(open(), "01000000");
  ui->OpenCustomizationPanel(ui->neons.get());
  EXPECT_EQ(open(), "00000001");
  // Null matches no panel, so this call closes whatever is open.
  ui->OpenCustomizationPanel(nullptr);
  EXPECT_EQ(open(), "00000000");
}

}  // namespace
