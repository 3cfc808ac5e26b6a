/*
 * Exercises the options panel and the two kinds of choice button that do the same job outside it.
 * A choice travels from a toggle or button into EncryptedPrefs and on to the engine: VehicleApi
 * and Kinemo_Settings for the controller, QualitySettings for the graphics level. The panel reads
 * those places back when it opens, and its static OnOptionsChanged event reports changes, which
 * the tests count.
 */
#include "settings/LN_UIOptionsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleApi.h"
#include "settings/LN_UIController_Type.h"
#include "settings/LN_UIGraphicsButton.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_Settings.h"

using engine::EncryptedPrefs;
using engine::GameObject;
using engine::render::QualitySettings;
using engine::vehicle::MobileController;
using engine::vehicle::VehicleApi;

namespace {

class OptionsPanelTest : public test::EngineTest {
 protected:
  LN_UIOptionsManager* Panel() {
    return engine::InstantiateAs<LN_UIOptionsManager>(engine::Prefab{"Options", [](GameObject& root) {
      auto* panel = root.AddComponent<LN_UIOptionsManager>();
      // Makes a child object carrying a Toggle. The two sliders are added to such objects as well,
      // so those hold both components.
      auto toggle = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root.transform());
        return go->AddComponent<engine::Toggle>();
      };
      panel->touch = toggle("Touchscreen");
      panel->tilt = toggle("Accelerometer");
      panel->joystick = toggle("Joystick");
      panel->low = toggle("Low");
      panel->med = toggle("Medium");
      panel->high = toggle("High");
      panel->masterVolume = toggle("Master")->gameObject()->AddComponent<engine::Slider>();
      panel->musicVolume = toggle("Music")->gameObject()->AddComponent<engine::Slider>();
    }});
  }
};

TEST_F(OptionsPanelTest, OpensOnTheStoredChoicesAndTheEnginesLevel) {
  // Type 3 is the joystick and level 1 the medium toggle. No volume is stored, so the sliders show
  // their defaults, 1 for master and 0.35 for music.
  EncryptedPrefs::SetInt("ControllerType", 3);
  QualitySettings::SetQualityLevel(1);
  auto* panel = Panel();
  EXPECT_EQ(LN_UIOptionsManager::Instance(), panel);
  EXPECT_TRUE(panel->joystick->isOn());
  EXPECT_FALSE(panel->touch->isOn());
  EXPECT_TRUE(panel->med->isOn());
  EXPECT_FALSE(panel->low->isOn());
  EXPECT_EQ(panel->masterVolume->value(), 1.0f);
  EXPECT_FLOAT_EQ(panel->musicVolume->value(), 0.35f);

  // Level 4 belongs to none of the three toggles, so they all end up off. Switching the object off
  // and on makes the panel read the level again.
  QualitySettings::SetQualityLevel(4);
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_FALSE(panel->low->isOn() || panel->med->isOn() || panel->high->isOn());
}

TEST_F(OptionsPanelTest, ControllerTogglesStoreTheTypeByName) {
  auto* panel = Panel();
  int changes = 0;
  LN_UIOptionsManager::OnOptionsChanged.AddHandler([&] { ++changes; });

  // The new type must reach three places: the preference, VehicleApi and the Kinemo_Settings
  // instance. The panel also has to clear the previous toggle itself.
  panel->SetControllerType(panel->tilt.get());
  EXPECT_EQ(EncryptedPrefs::GetInt("ControllerType", -1), 1);
  EXPECT_EQ(VehicleApi::mobileController(), MobileController::Gyro);
  EXPECT_EQ(Kinemo_Settings::Instance()->mobileController, MobileController::Gyro);
  EXPECT_TRUE(panel->tilt->isOn());
  EXPECT_FALSE(panel->touch->isOn());
  EXPECT_EQ(changes, 1);

  // A toggle already on is only switched off.
  panel->SetControllerType(panel->tilt.get());
  EXPECT_FALSE(panel->tilt->isOn());
  EXPECT_EQ(EncryptedPrefs::GetInt("ControllerType", -1), 1);
  EXPECT_EQ(changes, 1);

  // A graphics toggle names no controller, so the stored type stays 1. The event is still raised,
  // which takes the count to 2.
  panel->SetControllerType(panel->low.get());
  EXPECT_EQ(EncryptedPrefs::GetInt("ControllerType", -1), 1);
  EXPECT_EQ(changes, 2);

  // The slider moves silently, so the stored 0.6 has to come from the SetMasterVolume call. That
  // call and SetQuality together raise the event twice, from 2 to 4.
  panel->masterVolume->SetValueWithoutNotify(0.6f);
  panel->SetMasterVolume(panel->masterVolume.get());
  panel->SetQuality(2);
  EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat("MasterVolume", 0), 0.6f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // The level is stored under two keys, which have to stay equal.
  EXPECT_EQ(EncryptedPrefs::GetInt("Quality", -1), 2);
  EXPECT_EQ(EncryptedPrefs::GetInt("PellanGraphicsQuality", -1), 2);
  EXPECT_TRUE(panel->high->isOn());
  EXPECT_EQ(changes, 4);
}

TEST_F(OptionsPanelTest, ButtonsMarkTheCurrentChoice) {
  auto button = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Image>()->SetColor(engine::Color::gray());
    return go->AddComponent<engine::Button>();
  };
  // Keeps its default _controllerType, which matches type 0, and is therefore the marked button
  // while nothing else has been chosen.
  auto* keypad = button("Keypad")->gameObject()->AddComponent<LN_UIController_Type>();
  auto* tiltButton = button("Tilt")->gameObject()->AddComponent<LN_UIController_Type>();
  tiltButton->_controllerType = LN_UIController_Type::ControllerType::accelerometer;
  auto* medium = button("Medium")->gameObject()->AddComponent<LN_UIGraphicsButton>();
  medium->_graphicsLevel = LN_UIGraphicsButton::GraphicsLevel::Medium;
  harness.Step();
  auto colour = [](engine::MonoBehaviour* b) { return b->GetComponent<engine::Image>()->color(); };
  // Reading with -1 as the default proves that the 0 was written during the step and is not just a
  // missing key.
  EXPECT_EQ(EncryptedPrefs::GetInt("ControllerType", -1), 0);
  EXPECT_EQ(colour(keypad), LN_UIController_Type::kMarkColor);
  EXPECT_EQ(colour(tiltButton), engine::Color::gray());

  // Both controller buttons are repainted within the click, with no frame in between. The graphics
  // button below is checked after a step.
  tiltButton->sprite->onClick.Raise();
  EXPECT_EQ(colour(keypad), engine::Color::gray());
  EXPECT_EQ(colour(tiltButton), LN_UIController_Type::kMarkColor);
  EXPECT_EQ(VehicleApi::mobileController(), MobileController::Gyro);

  EXPECT_EQ(colour(medium), engine::Color::gray());
  medium->button->onClick.Raise();
  harness.Step();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(colour(medium), LN_UIGraphicsButton::kMarkColor);
}

}  // namespace
