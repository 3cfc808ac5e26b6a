/*
 * Checks which input is live and which kind of device the player is using. The first fixture
 * pushes and pops modes on a stack with one entry per owner; the top entry decides whether the
 * driving actions and the gameplay map are on, and an empty stack means Driving. The second sends
 * fake device input through the game's actions to InputDeviceTracker, whose latest kind, together
 * with a stored preference, decides whether the touch driving controls show. The services are
 * static, so the fixtures set them up before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputSystemUIInputModule.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "input/GameInputAssets.h"
#include "input/GameInputRunner.h"
#include "input/InputDeviceTracker.h"
#include "input/InputModeService.h"
#include "input/TouchControlsPolicy.h"
#include "input/UiInputModuleBootstrap.h"
#include "input/VehicleInputManager.h"
#include "support/EngineTest.h"

namespace {

using namespace GameInput;
using engine::input::InputActionAsset;

class InputModeServiceTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    driving = InputActionAsset::Load(VehicleInputManager::ActionsResource);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use driving
    // without checking it.
    ASSERT_TRUE(driving);
    // Switched on and registered before any push, so each test starts in Driving with the actions
    // live.
    driving->Enable();
    InputModeService::RegisterDrivingActions(driving);
    ASSERT_TRUE(GameInputAssets::GameplayMap());
  }
  bool GameplayOn() const { return GameInputAssets::GameplayMap()->enabled(); }

  InputActionAsset* driving = nullptr;
  int a = 0, b = 0;
  // Both ints hold 0, so it is their addresses that tell the two owners apart.
  InputModeService::Owner A = InputModeService::Owner::Plain(&a);
  InputModeService::Owner B = InputModeService::Owner::Plain(&b);
};

TEST_F(InputModeServiceTest, EachModeSwitchesTheDrivingActionsAndTheGameplayMap) {
  struct Case {
    InputMode mode;
    bool driving, gameplay;
  } cases[] = {
      {InputMode::Menu, false, false},
      {InputMode::Drone, false, true},
      {InputMode::TextEntry, false, false},
      {InputMode::Driving, true, true},
  };
  // Nothing has been pushed yet, so this is the mode of the empty stack.
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);
  EXPECT_TRUE(driving->enabled());
  EXPECT_TRUE(GameplayOn());
  // The same owner pushes each time, so every push replaces its entry. Driving comes last to show
  // that both sets are switched back on after TextEntry turned them off.
  for (const Case& c : cases) {
    InputModeService::Push(c.mode, A);
    EXPECT_EQ(InputModeService::Current(), c.mode);
    EXPECT_EQ(driving->enabled(), c.driving) << static_cast<int>(c.mode);
    EXPECT_EQ(GameplayOn(), c.gameplay) << static_cast<int>(c.mode);
  }
  EXPECT_EQ(InputModeService::stack().size(), 1u) << "one owner, one entry";
}

TEST_F(InputModeServiceTest, TheTopEntryWinsAndPopsRemoveOnlyTheirOwnersEntry) {
  InputModeService::Push(InputMode::Menu, A);
  InputModeService::Push(InputMode::Drone, B);
  // A's entry lies beneath B's, so removing it must leave the current mode alone.
  InputModeService::Pop(A);
  EXPECT_EQ(InputModeService::Current(), InputMode::Drone);
  InputModeService::Pop(B);
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);

  InputModeService::Push(InputMode::Menu, A);
  InputModeService::Push(InputMode::Drone, B);
  InputModeService::Push(InputMode::TextEntry, A);  // moves A to the top with its new mode
  ASSERT_EQ(InputModeService::stack().size(), 2u);
  EXPECT_EQ(InputModeService::Current(), InputMode::TextEntry);
  // Had the move left A's old Menu entry behind, the stack would have held three entries above and
  // this pop could not be trusted to clear A.
  InputModeService::Pop(A);
  EXPECT_EQ(InputModeService::Current(), InputMode::Drone);
}

TEST_F(InputModeServiceTest, APopThatNeverPushedAndAPushWithoutOwnerChangeNothing) {
  InputModeService::Push(InputMode::Menu, A);
  driving->Enable();  // someone else switched it on; only a real change re-applies
  // If this pop applied the mode again, Menu would turn the driving actions off and the next check
  // would fail.
  InputModeService::Pop(B);
  EXPECT_TRUE(driving->enabled());
  EXPECT_EQ(InputModeService::Current(), InputMode::Menu);

  // Refused with an error; the one entry counted below is A's Menu.
  InputModeService::Push(InputMode::Drone, nullptr);
  EXPECT_TRUE(log().Contains(engine::LogType::Error,
                             "GameInput: an input mode needs an owner, otherwise it can never be popped."));
  EXPECT_EQ(InputModeService::stack().size(), 1u);
}

TEST_F(InputModeServiceTest, DestroyedOwnersArePrunedByTheRunnerOnTheNextFrame) {
  GameInputRunner::Ensure();
  ASSERT_TRUE(GameInputRunner::instance());
  EXPECT_EQ(GameInputRunner::instance()->gameObject()->hideFlags, engine::HideFlags::HideInHierarchy)
      << "the runner stays out of the scene's hierarchy";
  auto* scope = engine::GameObject::Create("Scope");
  // Drone goes in first, so that pruning Menu uncovers an entry and not just the default mode.
  InputModeService::Push(InputMode::Drone, B);
  InputModeService::Push(InputMode::Menu, scope);
  engine::Object::Destroy(scope);
  harness.Step();  // destroyed at the end of this frame
  // In this frame the runner finds the owner gone and drops its entry, without any Pop.
  harness.Step();
  EXPECT_EQ(InputModeService::Current(), InputMode::Drone);
  EXPECT_TRUE(GameplayOn());
  ASSERT_EQ(InputModeService::stack().size(), 1u);
}

TEST_F(InputModeServiceTest, EditingATextFieldIsTextEntrySelectingItIsNot) {
  GameInputRunner::Ensure();
  auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* field = engine::GameObject::Create("Name")->AddComponent<engine::InputField>();
  // Keeps selecting and editing apart: otherwise the selection below could start editing by
  // itself.
  field->shouldActivateOnSelect = false;
  events->SetSelectedGameObject(field->gameObject());
  harness.Step();
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);
  field->ActivateInputField();
  // Each change to the field is followed by a frame in which the mode can catch up.
  harness.Step();
  EXPECT_EQ(InputModeService::Current(), InputMode::TextEntry);
  field->DeactivateInputField();
  harness.Step();
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);
}

class InputDeviceTrackerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Device kinds are reported through the game's actions, so the asset must be enabled too:
    // disabled actions do not fire.
    UiInputModuleBootstrap::SubscribeDeviceReporting();
    GameInputAssets::Asset()->Enable();
  }
};

TEST_F(InputDeviceTrackerTest, TheLastUsedDeviceKindFollowsTheGamesActions) {
  using engine::input::InputSystem;
  auto* mouse = InputSystem::AddDevice<engine::input::Mouse>();
  auto* keyboard = InputSystem::AddDevice<engine::input::Keyboard>();
  auto* pad = InputSystem::AddDevice<engine::input::Gamepad>();
  // Lets go of every control between cases. Without it the second mouse click would set 1 over 1,
  // which is no new press.
  auto release = [&] {
    mouse->SetControl("leftButton", 0.0f);
    keyboard->SetKey("enter", false);
    pad->SetControl("buttonEast", 0.0f);
    harness.Step();
  };
  // Starts from Keyboard, so that pointer movement would show up as a change if it counted.
  InputDeviceTracker::Set(InputDeviceKind::Keyboard);
  mouse->SetControl("position", engine::Vector2(200, 100));
  harness.Step();
  EXPECT_EQ(InputDeviceTracker::Current(), InputDeviceKind::Keyboard) << "pointer movement alone";

  // A mouse click counts as Touch. It comes up twice to show that the kind can return after other
  // devices have taken over.
  struct Case {
    const char* what;
    std::function<void()> use;
    InputDeviceKind kind;
  } cases[] = {
      {"mouse click", [&] { mouse->SetControl("leftButton", 1.0f); }, InputDeviceKind::Touch},
      {"key", [&] { keyboard->SetKey("enter", true); }, InputDeviceKind::Keyboard},
      {"pad button", [&] { pad->SetControl("buttonEast", 1.0f); }, InputDeviceKind::Gamepad},
      {"mouse click again", [&] { mouse->SetControl("leftButton", 1.0f); }, InputDeviceKind::Touch},
  };
  for (const Case& c : cases) {
    c.use();
    harness.Step();
    EXPECT_EQ(InputDeviceTracker::Current(), c.kind) << c.what;
    release();
  }
}

TEST_F(InputDeviceTrackerTest, DrivingControlsShowForTouchOrWithAutoHideOff) {
  // With nothing stored, the policy acts as if auto-hide were on: shown for Touch, hidden for
  // Keyboard. A stored 0 turns auto-hide off and shows the controls for Gamepad and Keyboard as
  // well.
  struct Case {
    int prefs;  // -1: nothing stored
    InputDeviceKind kind;
    bool shown;
  } cases[] = {
      {-1, InputDeviceKind::Touch, true},   {-1, InputDeviceKind::Keyboard, false},
      {1, InputDeviceKind::Gamepad, false}, {0, InputDeviceKind::Gamepad, true},
      {0, InputDeviceKind::Keyboard, true},
  };
  for (const Case& c : cases) {
    Restart();
    if (c.prefs >= 0) engine::PlayerPrefs::SetInt(TouchControlsPolicy::PrefsKey, c.prefs);
    InputDeviceTracker::Set(c.kind);
    EXPECT_EQ(TouchControlsPolicy::ShowDrivingControls(), c.shown) << c.prefs << " " << static_cast<int>(c.kind);
  }
  TouchControlsPolicy::SetAutoHide(false);
  // The fallback of 1 makes the check fail if SetAutoHide stored nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TouchControlsPolicy::PrefsKey, 1), 0);
}

TEST_F(InputDeviceTrackerTest, EveryUiInputModuleGetsTheGamesActionsWithoutItsMove) {
  auto* hidden = engine::GameObject::Create("Hidden");
  auto* module = hidden->AddComponent<engine::input::InputSystemUIInputModule>();
  // Inactive on purpose: Apply has to reach modules that are not running as well.
  hidden->SetActive(false);
  // This asset has a Navigate action, so the module starts with a move. The null after Apply then
  // shows that the move was taken away, not that it was never there.
  auto other = InputActionAsset::FromJson(R"({"maps":[{"name":"UI","actions":[{"name":"Navigate"}]}]})");
  module->SetActionsAsset(other.get());
  ASSERT_TRUE(module->move);
  UiInputModuleBootstrap::Apply();
  EXPECT_EQ(module->actionsAsset(), GameInputAssets::Asset());
  EXPECT_EQ(module->move, nullptr);
  EXPECT_EQ(module->submit, GameInputAssets::UiMap()->FindAction("Submit"));
}

}  // namespace
