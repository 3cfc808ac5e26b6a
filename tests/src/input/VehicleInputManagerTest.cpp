/*
 * Checks how keyboard, gamepad, touch and named axes become one record of driving inputs, and how
 * key rebindings survive a restart. The first fixture fixes the frame time and steering curve so
 * that smoothed values can be predicted frame by frame; tests set device controls, step the
 * harness and read the manager's inputs. The second fixture runs whole scenes, from installing the
 * registry to saving the stored preferences, with a restart between them. There the frame time and
 * curve are not fixed, so steering is compared by sign or with zero.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/InputModeService.h"
#include "input/InputRebinding.h"
#include "input/Kinemo_MobileInputs.h"
#include "input/VehicleInputManager.h"
#include "input/VehicleRegistrySetup.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_Settings.h"

namespace {

using engine::input::InputSystem;

// Frames of 0.1 s and a flat steering curve of 10 degrees: the sharpness is 0.1 at every
// speed, so a key moves the steer by S x 0.1 x 0.1 a frame (0.06 with the default S = 6,
// 0.09 back with G = 9), and a pedal by 0.6 up and 0.9 down.
class VehicleInputManagerTest : public test::EngineTest {
 protected:
  // The keyboard is added before the step, so it is present in the manager's first frame.
  void SetUp() override {
    EngineTest::SetUp();
    harness.SetDelta(0.1f);
    Kinemo_Settings::Instance()->SelectedBehaviorType()->steeringCurve = {{0, 10}};
    manager = VehicleInputManager::Instance();
    keyboard = InputSystem::AddDevice<engine::input::Keyboard>();
    harness.Step();  // the manager takes its actions
  }
  float Steer() const { return manager->inputs.steerInput; }

  VehicleInputManager* manager = nullptr;
  engine::input::Keyboard* keyboard = nullptr;
};

TEST_F(VehicleInputManagerTest, KeyboardSteeringFollowsAtSensitivityAndReturnsAtGravity) {
  keyboard->SetKey("d", true);
  // Two frames at 0.06 give 0.12. One frame after the release takes off 0.09 and leaves 0.03.
  harness.StepFrames(2);
  EXPECT_NEAR(Steer(), 0.12f, 1e-6);
  EXPECT_TRUE(manager->wasKeyboard);
  keyboard->SetKey("d", false);
  harness.Step();
  EXPECT_NEAR(Steer(), 0.03f, 1e-6);
  EXPECT_TRUE(manager->wasKeyboard) << "a released key leaves the keyboard in charge";
  // A further 0.09 would run past the target to -0.06, so the steer stops at 0.
  harness.Step();
  EXPECT_FLOAT_EQ(Steer(), 0);

  // Reversing runs down at the gravity rate first, then up at the sensitivity rate.
  keyboard->SetKey("d", true);
  harness.StepFrames(2);
  keyboard->SetKey("d", false);
  keyboard->SetKey("a", true);
  // Starting from 0.12, the first two frames each move by 0.09. The second still uses the gravity
  // rate because it begins at 0.03, on the old side, although it ends at -0.06. The third moves by
  // 0.06.
  const float expected[] = {0.03f, -0.06f, -0.12f};
  for (float e : expected) {
    harness.Step();
    EXPECT_NEAR(Steer(), e, 1e-6);
  }
  // Both keys: the target is 0, reached at the gravity rate.
  keyboard->SetKey("d", true);
  // With both keys down the steer goes from -0.12 to -0.03, one step of 0.09 towards 0.
  harness.Step();
  EXPECT_NEAR(Steer(), -0.03f, 1e-6);
  EXPECT_EQ(engine::vehicle::VehicleInputManager::GetPlayerInputs().steerInput, Steer()) << "handed to the package";
}

TEST_F(VehicleInputManagerTest, SensitivityScalesTheSteeringSpeedsButNotThePedals) {
  // Doubling the multiplier turns the 0.06 of the first frame into 0.12, while the throttle still
  // rises by 0.6.
  Kinemo_Settings::BehaviorType::sensitivityMultiplier = 2;
  keyboard->SetKey("d", true);
  keyboard->SetKey("w", true);
  harness.Step();
  EXPECT_NEAR(Steer(), 0.12f, 1e-6);
  EXPECT_NEAR(manager->inputs.throttleInput, 0.6f, 1e-6);
  harness.Step();
  // The second frame would reach 1.2 and is held at 1. Release then takes off 0.9, leaving 0.1.
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 1);
  keyboard->SetKey("w", false);
  harness.Step();
  EXPECT_NEAR(manager->inputs.throttleInput, 0.1f, 1e-6);
}

TEST_F(VehicleInputManagerTest, GamepadValuesArriveUnsmoothed) {
  auto* pad = InputSystem::AddDevice<engine::input::Gamepad>();
  pad->SetControl("leftStick/x", -0.5f);
  pad->SetControl("rightTrigger", 0.7f);
  harness.Step();
  EXPECT_FALSE(manager->wasKeyboard);
  // The full stick value is there after one frame; the smoothing used for keys would have moved
  // the steer by 0.06.
  EXPECT_FLOAT_EQ(Steer(), -0.5f);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 0.7f);
  pad->SetControl("rightStick", engine::Vector2(0.25f, 1));
  harness.Step();
  EXPECT_EQ(manager->inputs.orbitStickInput, engine::Vector2(0.25f, 1));
}

TEST_F(VehicleInputManagerTest, DrivingInputStopsOutsideTheDrivingMode) {
  // Only the address of this local is used, as the identity of the mode's owner. Pop has to
  // receive the same address as Push.
  int menu = 0;
  GameInput::InputModeService::Push(GameInput::InputMode::Menu, GameInput::InputModeService::Owner::Plain(&menu));
  keyboard->SetKey("w", true);
  // Three frames would be enough to bring the throttle to 1, so a 0 here comes from the mode.
  harness.StepFrames(3);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 0);
  GameInput::InputModeService::Pop(GameInput::InputModeService::Owner::Plain(&menu));
  // The key is still held, so the pedal starts from 0 again and needs two frames: 0.6, then 1.
  harness.StepFrames(2);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 1);
}

// Each pedal, the handbrake and the nitro input take the larger of the two sides. Steering takes
// the side with the larger magnitude and keeps its sign: 0.3 from keys and -0.5 from touch give
// -0.5.
TEST_F(VehicleInputManagerTest, TouchAndKeysMergeIntoOneRecord) {
  auto* touch = engine::GameObject::Create("Touch")->AddComponent<Kinemo_MobileInputs>();
  struct Side {
    float throttle, brake, steer, handbrake, nos;
  };
  struct Case {
    Side keys, touch, merged;
  } cases[] = {
      {{0.2f, 0.9f, 0.3f, 0, 0.5f}, {0.8f, 0.1f, -0.5f, 0.4f, 0}, {0.8f, 0.9f, -0.5f, 0.4f, 0.5f}},
      {{0, 0, -0.6f, 1, 0}, {0, 0, 0.5f, 0, 1}, {0, 0, -0.6f, 1, 1}},
      {{0, 0, 0.5f, 0, 0}, {0, 0, -0.5f, 0, 0}, {0, 0, -0.5f, 0, 0}},  // a tie goes to touch
  };
  for (const Case& c : cases) {
    // Clearing the record keeps values of the previous case out. No frame is stepped before the
    // merge, so the manager's own reading of the devices cannot replace these numbers.
    manager->inputs = {};
    manager->inputs.throttleInput = c.keys.throttle;
    manager->inputs.brakeInput = c.keys.brake;
    manager->inputs.steerInput = c.keys.steer;
    manager->inputs.handbrakeInput = c.keys.handbrake;
    manager->inputs.nosInput = c.keys.nos;
    manager->inputs.clutchInput = 0.3f;
    touch->throttleInput = c.touch.throttle;
    touch->brakeInput = c.touch.brake;
    touch->steerInput = c.touch.steer;
    touch->ebrakeInput = c.touch.handbrake;
    touch->nosInput = c.touch.nos;
    auto merged = manager->MobileInputs();
    EXPECT_FLOAT_EQ(merged.throttleInput, c.merged.throttle);
    EXPECT_FLOAT_EQ(merged.brakeInput, c.merged.brake);
    EXPECT_FLOAT_EQ(merged.steerInput, c.merged.steer);
    EXPECT_FLOAT_EQ(merged.handbrakeInput, c.merged.handbrake);
    EXPECT_FLOAT_EQ(merged.nosInput, c.merged.nos);
    // The touch side sets no clutch, so the value from the record passes through the merge
    // unchanged.
    EXPECT_FLOAT_EQ(merged.clutchInput, 0.3f);
  }
}

TEST_F(VehicleInputManagerTest, HighBeamAndLookBackFollowPressAndRelease) {
  std::vector<bool> beams;
  // The event is static while the handler refers to a local vector, so it matters that destroying
  // the manager drops the handlers.
  VehicleInputManager::OnHighBeam.AddHandler([&](bool on) { beams.push_back(on); });
  keyboard->SetKey("k", true);
  harness.Step();
  keyboard->SetKey("k", false);
  harness.Step();
  EXPECT_EQ(beams, (std::vector<bool>{true, false}));
  engine::Object::DestroyImmediate(manager->gameObject());
  // The key was up before this, so it is a fresh press that would have added a third entry.
  keyboard->SetKey("k", true);
  harness.Step();
  EXPECT_EQ(beams.size(), 2u) << "a destroyed manager's handlers are gone";
}

TEST_F(VehicleInputManagerTest, WithoutTheNewInputSystemTheNamedAxesAreClampedAndKeysRaiseEvents) {
  using engine::input::Input;
  Restart();  // the switch is read before the manager's first frame
  Kinemo_Settings::Instance()->useNewInputSystem = false;
  // The manager and keyboard taken in SetUp belong to the run before the restart, so both pointers
  // are fetched again.
  manager = VehicleInputManager::Instance();
  keyboard = InputSystem::AddDevice<engine::input::Keyboard>();
  // The throttle is cut from 1.4 to 1 and the steering from -2 to -1. The brake loses its sign,
  // -0.5 becoming 0.5, and the mouse movement of 3 passes without a limit.
  Input::SetAxis("Kinemo_Throttle", 1.4f);
  Input::SetAxis("Kinemo_Brake", -0.5f);
  Input::SetAxis("Kinemo_Steering", -2);
  Input::SetAxis("Mouse X", 3);
  int starts = 0;
  std::vector<bool> lookBack;
  VehicleInputManager::OnStartEngine.AddHandler([&] { ++starts; });
  VehicleInputManager::OnLookBack.AddHandler([&](bool on) { lookBack.push_back(on); });
  keyboard->SetKey("i", true);
  keyboard->SetKey("b", true);
  harness.StepFrames(2);
  EXPECT_FLOAT_EQ(manager->inputs.throttleInput, 1);
  EXPECT_FLOAT_EQ(manager->inputs.brakeInput, 0.5f);
  EXPECT_FLOAT_EQ(Steer(), -1);
  EXPECT_EQ(manager->inputs.mouseInput, engine::Vector2(3, 0));
  EXPECT_EQ(starts, 1) << "once, on the frame the key went down";
  EXPECT_EQ(lookBack, (std::vector<bool>{true, true})) << "look back follows the key every frame";
}

class RebindingTest : public test::EngineTest {
 protected:
  // The setup is installed before the registry component exists, so it is in place when the
  // registry starts.
  void StartScene() {
    VehicleRegistrySetup::Install();
    engine::GameObject::Create("VehicleRegistry")->AddComponent<engine::vehicle::VehicleRegistry>();
    keyboard = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
    harness.Step();
  }
  // The registry is destroyed before the save, so whatever its teardown stores is part of what
  // gets written.
  void EndScene() {
    engine::Object::DestroyImmediate(engine::vehicle::VehicleRegistry::Instance()->gameObject());
    engine::EncryptedPrefs::Save();
  }
  engine::input::InputActionAsset* Actions() {
    return engine::input::InputActionAsset::Load(VehicleInputManager::ActionsResource);
  }
  // Returns the steer from the one frame in which the key was down. Releasing the key does not
  // alter that reading until a frame runs, and the ten frames afterwards bring the steer back to
  // rest for the next call.
  float SteerWithKey(const char* key) {
    keyboard->SetKey(key, true);
    harness.Step();
    keyboard->SetKey(key, false);
    float steer = VehicleInputManager::Instance()->inputs.steerInput;
    harness.StepFrames(10);
    return steer;
  }
  engine::input::Keyboard* keyboard = nullptr;
};

TEST_F(RebindingTest, ARebindingIsSavedAtSceneEndReloadedAfterARestartAndReset) {
  StartScene();
  // Moves the positive steering key from D to L. The override is matched by the binding's id.
  ASSERT_TRUE(Actions()->LoadBindingOverridesFromJson(
      R"([{"action":"Vehicle/Steering","id":"vehicle-steering-ad-positive","overridePath":"<Keyboard>/l"}])"));
  EndScene();

  Restart();
  StartScene();
  EXPECT_GT(SteerWithKey("l"), 0);
  // D has to be dead as well: the override replaces the default key and does not add a second one.
  EXPECT_EQ(SteerWithKey("d"), 0);

  // The reset must pass through the scene end and a restart too, or the stored L binding would
  // return.
  Actions()->RemoveAllBindingOverrides();
  EndScene();
  Restart();
  StartScene();
  EXPECT_GT(SteerWithKey("d"), 0);
  EXPECT_EQ(SteerWithKey("l"), 0);
}

TEST_F(RebindingTest, AnUnreadableStoredRebindingKeepsTheDefaults) {
  // The stored entry has an id but no action or override path. It is written before the scene
  // starts because the stored bindings are loaded during that start.
  engine::EncryptedPrefs::SetString(GameInput::InputRebinding::CarKey, R"([{"id":"vehicle-steering-ad-positive"}])");
  StartScene();
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "keeping the default bindings"));
  EXPECT_GT(SteerWithKey("d"), 0);
}

TEST_F(RebindingTest, TheRegistryClearsThePackageOverridesTheGameDoesNotUse) {
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  // All four flags are raised before the registry appears. It reports one error for each, in this
  // order, and switches the flag off.
  settings->useTelemetry = settings->overrideFixedTimeStep = settings->overrideFPS =
      settings->overrideAutoSyncTransforms = true;
  StartScene();
  std::vector<std::string> errors;
  for (const auto& entry : log().Entries())
    if (entry.type == engine::LogType::Error) errors.push_back(entry.message);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "There is no telemetry in this project.",
                        "We don't override timestep via this script in this project.",
                        "We don't override FPS via this script in this project.",
                        "We don't override AutoSyncTransforms via this script in this project.",
                    }));
  EXPECT_FALSE(settings->useTelemetry || settings->overrideFixedTimeStep || settings->overrideFPS ||
               settings->overrideAutoSyncTransforms);
  // Emptying the log first means the count below covers the second registry alone, which finds no
  // flags left to clear.
  log().Clear();
  engine::GameObject::Create("Second")->AddComponent<engine::vehicle::VehicleRegistry>();
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

}  // namespace
