/*
 * Covers the additions around the drone camera: shake, screen orientation, spot light and the
 * bodies that only cast shadows. The base fixture supplies the rig, the manager and the HUD
 * canvas; a test wakes them, adds the component it needs and enters drone mode, then looks at what
 * the component wrote to the noise, slider, screen, light or renderer. Several components are
 * added to an inactive object, so that their fields are set before they wake. Entering and leaving
 * through the manager drives the setup and the restoring.
 */
#include <string>

#include "DroneRig.h"
#include "drone/DroneCameraShake.h"
#include "drone/DroneLogic.h"
#include "drone/DroneModel.h"
#include "drone/DroneScreenOrientation.h"
#include "drone/DroneSpotLight.h"
#include "engine/core/Prefab.h"
#include "engine/input/AttitudeSensor.h"
#include "engine/input/InputSystem.h"
#include "engine/render/CameraRigNoise.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using Corvane::Drone::DroneCameraShake;
using Corvane::Drone::DroneScreenOrientation;
using engine::GameObject;
using engine::ScreenOrientation;
using engine::Screen;

class DroneCameraExtrasTest : public test::DroneTest {
 protected:
  /// The HUD's tilt slider as its template builds it, with a listener the template binds.
  engine::Slider* TiltSlider() {
    // The template's builder also binds the listener, so a copy made by running the builder again
    // would carry it too. The counter in tiltMoves is there to reveal a shake slider that still
    // triggers the tilt's handler.
    prefab = std::make_shared<engine::Prefab>(engine::Prefab{"Tilt Slider", [this](GameObject& root) {
      auto* slider = root.AddComponent<engine::Slider>();
      slider->SetMinValue(-178);
      slider->SetMaxValue(178);
      slider->onValueChanged.AddHandler([this](float) { ++tiltMoves; });
      GameObject* label = GameObject::Create("Label");
      label->transform()->SetParent(root.transform(), false);
      label->AddComponent<engine::Text>()->SetText("Tilt");
      GameObject* value = GameObject::Create("Value");
      value->transform()->SetParent(root.transform(), false);
      value->AddComponent<engine::Text>()->SetText("0");
    }});
    GameObject* row = GameObject::Create("Camera Panel");
    row->transform()->SetParent(canvasObject->transform(), false);
    return engine::InstantiateAs<engine::Slider>(*prefab, {}, engine::Quaternion::identity(), row->transform());
  }
  DroneCameraShake* Shake() {
    // With the root switched off, the new component wakes together with the root instead of inside
    // AddComponent. The step then runs its start, and a drone entry before that point would go
    // unheard.
    root->SetActive(false);
    auto* shake = root->AddComponent<DroneCameraShake>();
    root->SetActive(true);
    harness.Step();  // it listens from its start
    return shake;
  }

  engine::PrefabRef prefab;
  int tiltMoves = 0;
};

TEST_F(DroneCameraExtrasTest, TheShakeGrowsWithItsIntensity) {
  Wake(false);
  DroneCameraShake* shake = Shake();
  auto* noise = rig->gameObject()->GetComponent<engine::render::CameraRigNoise>();
  ASSERT_TRUE(noise) << "the rig gets a noise component";
  struct Row {
    float intensity, amplitude, frequency;
  };
  // Amplitude follows 0.28 times the squared intensity, and frequency follows 0.2 + 0.25 times the
  // intensity: 0.5 gives 0.28 x 0.25 = 0.07 and 0.2 + 0.125 = 0.325. An intensity of 3 is held at
  // 1. The first row counts as zero, since 0.001 would otherwise raise the frequency to 0.20025,
  // outside the tolerance.
  for (const Row& row : {Row{0.001f, 0, 0.2f}, Row{0.5f, 0.07f, 0.325f}, Row{1, 0.28f, 0.45f}, Row{3, 0.28f, 0.45f}}) {
    shake->SetIntensity(row.intensity);
    EXPECT_NEAR(noise->amplitudeGain, row.amplitude, 1e-6f) << row.intensity;
    EXPECT_NEAR(noise->frequencyGain, row.frequency, 1e-6f) << row.intensity;
  }
  // The last row left the amplitude at its maximum, so a zero here can come only from the entry
  // itself.
  Enter();
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0) << "every entry starts still";
}

TEST_F(DroneCameraExtrasTest, AHudWithOnlyATiltSliderGetsAShakeCopyThatLeavesTheTiltAlone) {
  engine::Slider* tilt = TiltSlider();
  Wake(false);
  DroneCameraShake* shake = Shake();
  Enter();
  ASSERT_TRUE(shake->slider());
  GameObject* copy = shake->slider()->gameObject();
  EXPECT_EQ(copy->name(), "Shake Slider");
  EXPECT_NE(copy, tilt->gameObject());
  // The copy has to sit beside the tilt slider under the same parent, with its own name, position
  // and label texts.
  EXPECT_EQ(copy->transform()->parent(), tilt->transform()->parent());
  EXPECT_EQ(engine::RectTransform::Ensure(copy)->anchoredPosition(), engine::Vector2(345, -770));
  EXPECT_EQ(copy->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text(), "Shake");
  EXPECT_EQ(copy->transform()->Find("Value")->gameObject()->GetComponent<engine::Text>()->text(), "0");
  // The tilt slider runs from -178 to 178, so the copy has to replace that range with 0 to 1 to be
  // usable as an intensity.
  EXPECT_FLOAT_EQ(shake->slider()->minValue(), 0);
  EXPECT_FLOAT_EQ(shake->slider()->maxValue(), 1);
  EXPECT_FLOAT_EQ(shake->slider()->value(), 0);
  // Building the slider and changing its range may already have called the listener, so the count
  // restarts just before the one change that matters.
  tiltMoves = 0;
  shake->slider()->SetValue(0.5f);
  EXPECT_FLOAT_EQ(shake->Intensity(), 0.5f);
  EXPECT_EQ(tiltMoves, 0);
  EXPECT_FLOAT_EQ(manager->Tilt(), 0);
  // A second entry must find the copy made by the first. The count includes inactive objects and
  // comes to two: the tilt slider and its single copy.
  DroneManager::Disable();
  Enter();
  EXPECT_EQ(canvasObject->GetComponentsInChildren<engine::Slider>(true).size(), 2u) << "one copy only";
}

TEST_F(DroneCameraExtrasTest, ANamedShakeSliderIsTakenAndWithoutEitherThereIsNone) {
  Wake(false);
  DroneCameraShake* none = Shake();
  Enter();
  EXPECT_FALSE(none->slider());
  DroneManager::Disable();
  GameObject* named = GameObject::Create("Shake Slider");
  // The slider is inactive when drone mode is entered, so the search by name has to reach inactive
  // children as well. The component found none on the first entry, which shows that it looks again
  // on a later one.
  named->SetActive(false);
  named->transform()->SetParent(canvasObject->transform(), false);
  auto* own = named->AddComponent<engine::Slider>();
  Enter();
  EXPECT_EQ(none->slider(), own);
}

TEST_F(DroneCameraExtrasTest, TheAdvancedToggleShowsItsRowsAndTurnsItsArrow) {
  Wake(false);
  DroneCameraShake* shake = Shake();
  GameObject* row = GameObject::Create("Frequency Row");
  row->SetActive(false);
  // The list may hold a null entry, which the toggle has to skip.
  shake->advancedRows = {row, nullptr};
  shake->advancedArrow = engine::RectTransform::Ensure(GameObject::Create("Arrow"));
  // Each toggle turns the arrow by half a turn, so 90 becomes 270 and then 90 again. Starting away
  // from 0 shows that the arrow's own angle is kept as the base.
  shake->advancedArrow->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  shake->ToggleAdvanced();
  EXPECT_TRUE(row->activeSelf());
  EXPECT_NEAR(shake->advancedArrow->transform()->localEulerAngles().z, 270, 1e-3f);
  shake->ToggleAdvanced();
  EXPECT_FALSE(row->activeSelf());
  EXPECT_NEAR(shake->advancedArrow->transform()->localEulerAngles().z, 90, 1e-3f);
}

TEST_F(DroneCameraExtrasTest, PortraitIsHeldInLandscapeUntilTheDroneEndsThenAutoRotationReturns) {
  struct Row {
    bool landscapeLeftAllowed;
    ScreenOrientation heldIn;
  };
  for (const Row& row : {Row{true, ScreenOrientation::LandscapeLeft}, Row{false, ScreenOrientation::LandscapeRight}}) {
    // Screen settings are static and would carry over, so each row starts from a fresh scene and
    // sets them again.
    Restart();
    BuildRig();
    engine::input::InputSystem::AddDevice<engine::input::AttitudeSensor>();
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // Portrait rotation starts out forbidden, so the later true can come only from SetPortrait.
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToLandscapeLeft(row.landscapeLeftAllowed);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    root->SetActive(false);
    auto* portrait = root->AddComponent<DroneScreenOrientation>();
    portrait->canvasScaler = scaler;
    Wake(false, true);
    Enter();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation) << "entering changes nothing";
    manager->ToggleGyro();
    ASSERT_TRUE(gyro->IsGyroOn());

    portrait->SetPortrait(true);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(Screen::autorotateToPortrait());
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080, 1920));
    EXPECT_FALSE(gyro->IsGyroOn()) << "portrait ends the gyroscope look";
    // Leaving portrait does not go straight back to auto rotation. The screen is held in landscape
    // left if the device settings allow it, otherwise in landscape right, until drone mode ends.
    portrait->SetPortrait(false);
    EXPECT_EQ(Screen::orientation(), row.heldIn);
    EXPECT_FALSE(Screen::autorotateToPortrait());
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1920, 1080));

    DroneManager::Disable();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
    // The player's own rotation permission must come out as it went in, whichever landscape side
    // was used in between.
    EXPECT_EQ(Screen::autorotateToLandscapeLeft(), row.landscapeLeftAllowed);
    // The component has no toggle assigned in this test. It logs that, yet the calls made directly
    // to SetPortrait above still work.
    EXPECT_TRUE(log().Contains("[Drone] Portrait Toggle is not assigned on DroneScreenOrientation — portrait cannot "
                               "be toggled from the HUD."));
  }
}

TEST_F(DroneCameraExtrasTest, TheSpotLightSliderSwitchesAndDimsTheLight) {
  auto* light = GameObject::Create("Spot")->AddComponent<engine::render::Light>();
  GameObject* go = GameObject::Create("Spot Light");
  go->SetActive(false);
  auto* spot = go->AddComponent<Corvane::Drone::DroneSpotLight>();
  // The light is assigned while the object is inactive, because the component switches it off as
  // it starts.
  spot->_spotLight = light;
  go->SetActive(true);
  harness.Step();
  EXPECT_FALSE(light->enabled()) << "without a slider it starts off";
  // A value of 0.005 is above zero but still counts as off, so a slider resting close to its end
  // leaves no faint light.
  spot->SetIntensity(0.005f);
  EXPECT_FALSE(light->enabled());
  spot->SetIntensity(0.5f);
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, 15);
  EXPECT_EQ(light->renderMode, engine::render::Light::RenderMode::ForcePixel);
}

TEST_F(DroneCameraExtrasTest, TheShadowBodyFollowsTheHeadingButNeverPitchesOrRolls) {
  auto shape = std::make_shared<engine::Prefab>(engine::Prefab{"Drone Model", [](GameObject& root) {
    root.AddComponent<engine::render::Renderer>();
    root.AddComponent<engine::render::LODGroup>();
  }});
  GameObject* go = GameObject::Create("Drone Shadow");
  go->SetActive(false);
  auto* model = go->AddComponent<Corvane::Drone::Model::DroneModel>();
  model->model = shape;
  go->SetActive(true);
  // The body is pitched, turned and rolled at once, and only the turn of 70 degrees may reach the
  // copy. The angle is checked with a small tolerance because rebuilding a rotation from its
  // heading rounds.
  go->transform()->SetPositionAndRotation({3, 4, 5}, engine::Quaternion::Euler(30, 70, 20));
  harness.Step();
  // The template is the only thing so far that adds an LODGroup, so searching for that type finds
  // the spawned copy and later proves that it is gone.
  auto* copy = engine::FindObjectOfType<engine::render::LODGroup>()->gameObject();
  EXPECT_EQ(copy->GetComponent<engine::render::Renderer>()->shadowCastingMode,
            engine::render::ShadowCastingMode::ShadowsOnly);
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(3, 4, 5));
  EXPECT_LT(engine::Quaternion::Angle(copy->transform()->rotation(), engine::Quaternion::Euler(0, 70, 0)), 0.01f);
  go->SetActive(false);
  harness.Step();
  EXPECT_FALSE(engine::FindObjectOfType<engine::render::LODGroup>()) << "the copy goes with the body";

  // The second half covers a body that is already in the scene: its renderers are kept for their
  // shadows only, while its LOD group and the listed objects are switched off.
  GameObject* body = GameObject::Create("Drone Body");
  body->SetActive(false);
  auto* logic = body->AddComponent<Corvane::Drone::Model::DroneLogic>();
  logic->_lodGroup = body->AddComponent<engine::render::LODGroup>();
  logic->_renderers = {body->AddComponent<engine::render::Renderer>()};
  GameObject* propellers = GameObject::Create("Propellers");
  logic->_disableObjects = {propellers};
  body->SetActive(true);
  harness.Step();
  EXPECT_FALSE(logic->_lodGroup->enabled());
  EXPECT_FALSE(propellers->activeSelf());
  EXPECT_EQ(logic->_renderers[0]->shadowCastingMode, engine::render::ShadowCastingMode::ShadowsOnly);
}

}  // namespace
