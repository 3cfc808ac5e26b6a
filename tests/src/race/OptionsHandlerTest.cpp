/*
 * Tests the in-race menu: pausing, the options page, camera, respawn, restart and leaving. Race
 * loads an empty scene and starts a run in it, Build makes the menu with placeholder parts, and
 * PressPause feeds the pause key through the real input system. The menu picks its restart or
 * respawn button as it wakes, so the Multiplayer setting must be written before Build. Pausing
 * goes through the race controller, and the tests compare its paused flag with what the menu shows
 * and with the time scale.
 */
#include "race/LN_UIOptionsHandler.h"

#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/vehicle/VehicleController.h"
#include "input/GameInputAssets.h"
#include "race/CarCameraChanger.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"

using engine::EncryptedPrefs;
using engine::GameObject;
using engine::Time;
using racetest::Mode;

namespace {

// Only counts the calls, so a test can tell that the menu reached the camera without any view
// changing.
class CountingCamera : public CarCameraChanger {
 public:
  int changes = 0;
  void ChangeCamera() override { ++changes; }
};

class OptionsHandlerTest : public test::EngineTest {
 protected:
  void Build() {
    auto* go = GameObject::Create("Options");
    go->SetActive(false);
    menu = go->AddComponent<LN_UIOptionsHandler>();
    // The parts start hidden, so one found active later was switched on by the menu. They are
    // assigned while the menu is inactive, because it sets its buttons on waking.
    for (auto* slot : {&menu->pausedMenu, &menu->pausedButtons, &menu->optionsMenu, &menu->restartButton,
                       &menu->respawnButton}) {
      auto* object = GameObject::Create("Part");
      object->SetActive(false);
      *slot = object;
    }
    go->SetActive(true);
  }

  LN_PlayerHandler* Race(Mode mode = Mode::OneWay) {
    // Both scenes are empty. A reload of the race scene thus brings no controller of its own,
    // which the restart test relies on.
    engine::SceneManager::RegisterScene("Race Scene", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("DevivozUvudIdur", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"Race Scene", "DevivozUvudIdur"});
    // The load comes before MakeRace so that the run is created in the loaded scene; the step
    // afterwards lets the player's car appear.
    engine::SceneManager::LoadSceneNow(0);
    race = racetest::MakeRace(mode);
    harness.Step();
    return race->player.get();
  }

  void PressPause() {
    keyboard->SetKey("escape", true);
    harness.Step();
    // The key is released and a frame is run, so that the next call counts as a new press.
    keyboard->SetKey("escape", false);
    harness.Step();
  }

  void SetUp() override {
    test::EngineTest::SetUp();
    keyboard = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
    // The actions answer to the keyboard only while their asset is enabled.
    GameInput::GameInputAssets::Asset()->Enable();
  }

  engine::input::Keyboard* keyboard = nullptr;
  LN_UIOptionsHandler* menu = nullptr;
  LN_GamePlayHandler* race = nullptr;
};

TEST_F(OptionsHandlerTest, PauseInputFreezesASinglePlayerRaceAndTheSameInputResumes) {
  Race();
  Build();
  EXPECT_TRUE(menu->restartButton->activeSelf());
  EXPECT_FALSE(menu->respawnButton->activeSelf());
  PressPause();
  EXPECT_TRUE(race->paused);
  EXPECT_TRUE(menu->pausedMenu->activeSelf());
  EXPECT_TRUE(menu->pausedButtons->activeSelf());
  // Time is slowed to a hundredth, not stopped at 0.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
  PressPause();
  EXPECT_FALSE(race->paused);
  EXPECT_FALSE(menu->pausedMenu->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // The race is running at this point, so the call pauses it again despite its name.
  menu->ResumeGame();  // a plain toggle
  EXPECT_TRUE(race->paused);
}

TEST_F(OptionsHandlerTest, OnlineThePauseKeepsTimeRunningAndOffersRespawn) {
  EncryptedPrefs::SetInt("Multiplayer", 1);
  Race();
  Build();
  EXPECT_FALSE(menu->restartButton->activeSelf());
  EXPECT_TRUE(menu->respawnButton->activeSelf());
  // The pause is made on the race, not on the menu, and the menu still opens: it follows the
  // race's state.
  race->Paused();
  EXPECT_TRUE(menu->pausedMenu->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(OptionsHandlerTest, PauseInputIsIgnoredBeforeTheStartAndWithoutARace) {
  Build();
  PressPause();
  EXPECT_FALSE(menu->pausedMenu->activeSelf());
  Race();
  // Cleared by hand to put the race back before its start, when the pause key must do nothing.
  race->gameStarted = false;
  PressPause();
  EXPECT_FALSE(race->paused);
}

TEST_F(OptionsHandlerTest, OptionsCameraRespawnAndRestart) {
  LN_PlayerHandler* run = Race();
  Build();
  menu->OptionsMenu(true);
  EXPECT_TRUE(menu->optionsMenu->activeSelf());
  EXPECT_FALSE(menu->pausedButtons->activeSelf());
  menu->OptionsMenu(false);
  EXPECT_FALSE(menu->optionsMenu->activeSelf());
  EXPECT_TRUE(menu->pausedButtons->activeSelf());

  menu->ChangeCamera();  // no car camera: nothing
  auto* camera = GameObject::Create("Camera")->AddComponent<CountingCamera>();
  menu->ChangeCamera();
  EXPECT_EQ(camera->changes, 1);

  run->transform()->SetPosition({3, 0, 500});
  // The spawn point is at z = 0, so the car has to come back the whole 500 m.
  menu->Respawn();
  EXPECT_NEAR(run->transform()->position().z, 0, 1);

  menu->RestartGame();
  harness.StepFrames(2);
  EXPECT_NE(race, LN_GamePlayHandler::Instance());  // the scene was loaded again
}

// The figures below earn 4233 + 423 + 705 = 5361 in full. Leaving pays 0.7 of that, 3752.7, cut to
// 3752.
TEST_F(OptionsHandlerTest, LeavingPaysSeventyPercentOnceExceptInFreeRoam) {
  struct Case {
    Mode mode;
    int paid;
  } cases[] = {{Mode::OneWay, static_cast<int>(0.7f * 5361)}, {Mode::Freeroam, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    LN_PlayerHandler* run = Race(c.mode);
    Build();
    run->distance = 10;
    run->nearMisses = 12;
    run->highSpeedTotal = 30;
    int before = PlayerManager::Instance()->Money();
    menu->MainMenu().Forget();
    menu->MainMenu().Forget();  // a second press while leaving does nothing
    // Checked without a step in between: the money is paid during the call itself, while the
    // change of scene needs the next frame.
    EXPECT_EQ(PlayerManager::Instance()->Money() - before, c.paid);
    harness.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "DevivozUvudIdur");
    // Gives the next mode a fresh process, so neither money nor the finished run carries over.
    Restart();
  }
}

}  // namespace
