/*
 * Checks that gameplay actions press on-screen buttons, from the key to the pointer events the
 * button receives. Bind makes a pad whose entries share one button, and a PointerLog on that
 * button writes down each event as text. An entry without hold gives a whole down, up and click
 * for each press, while a hold entry sends down with the key and up with its release, and no
 * click.
 */
#include "input/GameplayActionButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "input/GameInputAssets.h"
#include "PointerLog.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

using PressLog = test::PointerLog;

class GameplayActionButtonsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    keyboard = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
    ASSERT_TRUE(GameInput::GameInputAssets::GameplayMap());
    GameInput::GameInputAssets::GameplayMap()->Enable();
  }

  // Both entries point at the same button, but the map has no Horn action, so that entry only
  // produces the warning and adds nothing to the log.
  GameInput::GameplayActionButtons* Bind(bool hold, PressLog*& log) {
    GameObject* button = GameObject::Create("PauseButton");
    log = button->AddComponent<PressLog>();
    return engine::InstantiateAs<GameInput::GameplayActionButtons>(engine::Prefab{"Pad", [button, hold](GameObject& root) {
      auto* buttons = root.AddComponent<GameInput::GameplayActionButtons>();
      buttons->entries.push_back({"Pause", button, hold});
      buttons->entries.push_back({"Horn", button, false});
    }});
  }

  void Tap() {
    keyboard->SetKey("escape", true);
    // The key stays down for a frame so that the press is seen before the release.
    harness.Step();
    keyboard->SetKey("escape", false);
    harness.Step();
  }

  engine::input::Keyboard* keyboard = nullptr;
};

TEST_F(GameplayActionButtonsTest, TapEntriesPressOncePerActionAndMissingActionsWarn) {
  PressLog* log = nullptr;
  auto* buttons = Bind(false, log);
  EXPECT_TRUE(this->log().Contains("GameInput: the Gameplay map has no 'Horn' action, so Pad(Clone) cannot bind it."));
  Tap();
  Tap();
  EXPECT_EQ(log->events, "down up click down up click ");
  buttons->SetEnabled(false);
  Tap();
  EXPECT_EQ(log->events, "down up click down up click ");
}

TEST_F(GameplayActionButtonsTest, HoldEntriesKeepTheButtonDownUntilReleasedOrDisabled) {
  PressLog* log = nullptr;
  auto* buttons = Bind(true, log);
  keyboard->SetKey("escape", true);
  harness.StepFrames(3);
  EXPECT_EQ(log->events, "down ");
  keyboard->SetKey("escape", false);
  harness.Step();
  EXPECT_EQ(log->events, "down up ");
  keyboard->SetKey("escape", true);
  harness.Step();
  // The key is still down here, so disabling must send the up itself; otherwise the button would
  // stay pressed.
  buttons->SetEnabled(false);
  EXPECT_EQ(log->events, "down up down up ");
  EXPECT_EQ(buttons->entries[0].action, nullptr);
}

}  // namespace
