/*
 * Drives the race HUD with a run whose figures the tests set by hand, then reads back the texts,
 * sliders, positions and visibility. The panel is assembled by hand around a content object and
 * takes its player from the spawn and death events, so it is built before the race wherever it has
 * to follow one. Content shows when the gameplay wants it and the drone does not hide it, and
 * those two conditions are tested against each other. The last test leaves the panel aside and
 * checks the hold buttons on the player's car.
 */
#include "race/LN_UIGameplayPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "race/LN_UIFlash.h"
#include "race/LN_UIHorn.h"
#include "race/LN_UI_GameplayNetplay.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector2;
using racetest::Mode;

namespace {

/// A HUD with every label in its own widget image, the bomb slider, and an online sub-panel.
class GameplayPanelTest : public test::EngineTest {
 protected:
  // Returns the label, but the position belongs to the image around it. The panel slides that
  // parent, and At() reads the same one.
  engine::Text* Widget(const char* name, Vector2 at) {
    auto* image = GameObject::Create(name)->AddComponent<engine::Image>();
    image->transform()->SetParent(content->transform());
    image->rectTransform()->SetAnchoredPosition(at);
    auto* label = GameObject::Create(std::string(name) + " Text")->AddComponent<engine::Text>();
    label->transform()->SetParent(image->transform());
    return label;
  }

  void Build(bool contentActive = false) {
    auto* go = GameObject::Create("Gameplay Panel");
    // Kept inactive while the references are filled in, so the panel's start-up code finds all of
    // them when it is activated at the end.
    go->SetActive(false);
    content = GameObject::Create("Content");
    content->transform()->SetParent(go->transform());
    content->SetActive(contentActive);
    hud = go->AddComponent<LN_UIGameplayPanel>();
    hud->content = content;
    hud->combo = Widget("Combo", {100, 10});
    hud->highSpeed = Widget("High Speed", {200, 20});
    hud->oppositeDirection = Widget("Opposite", {300, 30});
    hud->timeLeft = Widget("Time Attack", {0, 0});
    hud->score = Widget("Score", {0, 0});
    hud->speed = Widget("Speed", {0, 0});
    hud->distance = Widget("Distance", {0, 0});
    auto* bomb = GameObject::Create("Bomb Slider");
    bomb->transform()->SetParent(content->transform());
    // A slider object has no surrounding image, so it gets a RectTransform of its own for the
    // panel to slide.
    engine::RectTransform::Ensure(bomb)->SetAnchoredPosition({400, 40});
    hud->bombSlider = bomb->AddComponent<engine::Slider>();
    auto* damage = GameObject::Create("Damage Slider");
    damage->transform()->SetParent(content->transform());
    hud->damageSlider = damage->AddComponent<engine::Slider>();
    // Damage is shown in points up to 100, while the bomb slider takes a fraction: a health of 55
    // becomes 0.55.
    hud->damageSlider->SetMaxValue(100);
    netplay = GameObject::Create("Netplay");
    netplay->transform()->SetParent(content->transform());
    netplay->AddComponent<LN_UI_GameplayNetplay>();
    go->SetActive(true);
  }

  /// A race whose run stands still, so the figures set by a test stay as set.
  LN_PlayerHandler* Race(Mode mode) {
    race = racetest::MakeRace(mode);
    harness.Step();
    race->gameStarted = false;
    return race->player.get();
  }

  // Reads the position of the widget image, not of the text inside it, which does not move by
  // itself.
  Vector2 At(const engine::Ref<engine::Text>& label) {
    return label->transform()->parent()->GetComponent<engine::RectTransform>()->anchoredPosition();
  }

  GameObject* content = nullptr;
  GameObject* netplay = nullptr;
  LN_UIGameplayPanel* hud = nullptr;
  LN_GamePlayHandler* race = nullptr;
};

TEST_F(GameplayPanelTest, FiguresFollowTheRunInKilometresWhateverTheUnits) {
  // Asks for miles, yet the expected speed and distance below are the run's own kilometre figures,
  // unconverted.
  engine::PlayerPrefs::SetInt("Units", 1);
  Build();
  LN_PlayerHandler* run = Race(Mode::Bomb);
  EXPECT_TRUE(content->activeSelf());
  // A half is rounded up, not to the even digit: 1234.5 shows as 1235 and 2.25 as 2.3. Likewise
  // 41.96 becomes 42.0 with its zero kept, and 0.04 drops to 0.0.
  run->score = 1234.5f;
  run->speed = 118.6f;
  run->distance = 3.14159f;
  run->highSpeedCurrent = 2.25f;
  run->opposideDirectionCurrent = 0.04f;
  run->timeLeft = 41.96f;
  run->combo = 7;
  // The slider gets whole points with the fraction cut off, so 42.9 gives 42, unlike the texts,
  // which round.
  run->damage = 42.9f;
  run->bombHealth = 55;
  harness.Step();
  EXPECT_EQ(hud->score->text(), "1235");
  EXPECT_EQ(hud->speed->text(), "119");
  EXPECT_EQ(hud->distance->text(), "3.14");
  EXPECT_EQ(hud->highSpeed->text(), "2.3");
  EXPECT_EQ(hud->oppositeDirection->text(), "0.0");
  EXPECT_EQ(hud->timeLeft->text(), "42.0");
  EXPECT_EQ(hud->combo->text(), "7");
  EXPECT_FLOAT_EQ(hud->damageSlider->value(), 42);
  EXPECT_FLOAT_EQ(hud->bombSlider->value(), 0.55f);
}

TEST_F(GameplayPanelTest, ModeWidgetsShowOnlyInTheirModes) {
  struct Case {
    Mode mode;
    bool timeAttack, bomb;
  } cases[] = {{Mode::OneWay, false, false}, {Mode::TimeAttack, true, false}, {Mode::Bomb, false, true}};
  for (const Case& c : cases) {
    // Adds the mode's number to any failure message, since all cases share the same checks.
    SCOPED_TRACE(static_cast<int>(c.mode));
    Build();
    Race(c.mode);
    harness.Step();
    EXPECT_EQ(hud->timeAttackImage->gameObject()->activeSelf(), c.timeAttack);
    EXPECT_EQ(hud->bombSlider->gameObject()->activeSelf(), c.bomb);
    Restart();  // a fresh scene for the next mode
  }
}

TEST_F(GameplayPanelTest, WidgetsSlideInWhileTheyMatterAndOutOtherwise) {
  Build();
  LN_PlayerHandler* run = Race(Mode::Bomb);
  // A combo of 1 does not count as a row yet, so its widget stays out; at 2 it comes in.
  run->combo = 1;
  // What is left of the way shrinks by a fixed share in each frame, so it is never quite covered,
  // but after 3 s far less than the tolerance remains.
  harness.StepSeconds(3);
  // Hidden widgets rest 500 units to the side of their built position, the high-speed one to the
  // right and the other three to the left.
  EXPECT_NEAR(At(hud->combo).x, 100 - 500, 0.5f);
  EXPECT_NEAR(At(hud->highSpeed).x, 200 + 500, 0.5f);
  EXPECT_NEAR(At(hud->oppositeDirection).x, 300 - 500, 0.5f);
  EXPECT_NEAR(hud->bombRect->anchoredPosition().x, 400 - 500, 0.5f);
  EXPECT_FLOAT_EQ(At(hud->combo).y, 10);

  run->combo = 2;
  float dt = 1.0f / 60;
  // From -400 the combo has 500 to go; with a 60th of a second, 5/60 of that is about 41.7, so it
  // lands near -358.3.
  harness.Step(dt);
  // One frame covers 5 x frame time of what is left.
  EXPECT_NEAR(At(hud->combo).x, -400 + 500 * 5 * dt, 0.5f);
  run->highSpeedCurrent = 0.2f;
  run->opposideDirectionCurrent = 0.2f;
  run->bombTriggered = true;
  harness.StepSeconds(3);
  EXPECT_NEAR(At(hud->combo).x, 100, 0.5f);
  EXPECT_NEAR(At(hud->highSpeed).x, 200, 0.5f);
  EXPECT_NEAR(At(hud->oppositeDirection).x, 300, 0.5f);
  EXPECT_NEAR(hud->bombRect->anchoredPosition().x, 400, 0.5f);
}

TEST_F(GameplayPanelTest, ShownFromSpawnUntilDeathAndNeverWhileTheDroneHidesIt) {
  Build(true);
  EXPECT_TRUE(hud->gameplayWantsContent);  // the content's own state until a player spawns
  hud->SetHiddenByDrone(true);
  EXPECT_FALSE(content->activeSelf());
  hud->SetHiddenByDrone(false);
  EXPECT_TRUE(content->activeSelf());

  LN_PlayerHandler* run = Race(Mode::OneWay);
  EXPECT_TRUE(content->activeSelf());
  hud->SetHiddenByDrone(true);
  EXPECT_FALSE(content->activeSelf());
  // Raised directly, without a crash, so the panel's answer to the event is tested alone. It lets
  // go of its player.
  LN_GamePlayHandler::OnPlayerDied.Raise(run, {});
  EXPECT_FALSE(hud->player);
  hud->SetHiddenByDrone(false);
  EXPECT_FALSE(content->activeSelf());  // no player: stays hidden
  // A new spawn brings the content back by itself, because the drone's hold was already lifted
  // above.
  LN_GamePlayHandler::OnPlayerSpawned.Raise(run);
  EXPECT_TRUE(content->activeSelf());
}

TEST_F(GameplayPanelTest, DronePartsComeBackAsTheyWere) {
  Build();
  auto* shown = GameObject::Create("Shown")->AddComponent<engine::Image>();
  auto* off = GameObject::Create("Off")->AddComponent<engine::Image>();
  // Already off before the drone starts, so it must still be off afterwards; switching every part
  // back on would be wrong.
  off->gameObject()->SetActive(false);
  hud->hiddenWhileDroneOn = {shown, off};
  hud->SetDroneOn(true);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  ASSERT_TRUE(hud->droneHiddenStates);
  // A second "on" must not remember the parts as hidden.
  hud->SetDroneOn(true);
  EXPECT_EQ(*hud->droneHiddenStates, (std::vector<bool>{true, false}));
  hud->SetDroneOn(false);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_FALSE(off->gameObject()->activeSelf());
  // The remembered states are dropped after use, so the next switch-on records the parts afresh.
  EXPECT_FALSE(hud->droneHiddenStates);
}

TEST_F(GameplayPanelTest, OnlineSubPanelOnlyOnline) {
  for (int multiplayer : {0, 1}) {
    // Written before the panel is built, so that it starts up in the right mode.
    engine::EncryptedPrefs::SetInt("Multiplayer", multiplayer);
    Build();
    harness.Step();
    // activeSelf() gives the object's own flag, so the inactive content around it does not affect
    // the result.
    EXPECT_EQ(netplay->activeSelf(), multiplayer == 1);
    Restart();
  }
}

TEST_F(GameplayPanelTest, HoldButtonsDriveTheCarsHornAndFlash) {
  Race(Mode::OneWay);
  auto* car = race->player->CarController();
  auto* horn = GameObject::Create("Horn")->AddComponent<LN_UIHorn>();
  auto* flash = GameObject::Create("Flash")->AddComponent<LN_UIFlash>();
  engine::PointerEventData e;
  horn->OnPointerDown(e);
  // The press reaches the car during a step, not in the pointer call itself.
  harness.Step();
  EXPECT_TRUE(car->horn);
  EXPECT_FALSE(car->lightsFlash);
  // Pressing one button and releasing the other in the same frame shows that the two do not
  // disturb each other.
  flash->OnPointerDown(e);
  horn->OnPointerUp(e);
  harness.Step();
  EXPECT_FALSE(car->horn);
  EXPECT_TRUE(car->lightsFlash);
}

}  // namespace
