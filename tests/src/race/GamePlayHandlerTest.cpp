/*
 * Runs a race handler in a simulated scene and checks the life of one run, from spawn and start
 * through pause, crash, quit and restart, then the scene settings and the search for a free lane.
 * The fixture builds the race, advances the engine and keeps the handler in a pointer that the
 * tests read back. Results show up as raised events, stored prefs, reported analytics and the
 * handler's own fields. Whatever should affect the spawn, be it a pref or a listener, has to be in
 * place before the race is built.
 */
#include "race/LN_GamePlayHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/AnalyticsService.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_RaceStats.h"
#include "rendering/SpotLightVolume.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficPooling.h"

using engine::EncryptedPrefs;
using engine::PlayerPrefs;
using engine::services::AnalyticsService;
using racetest::Mode;

namespace {

class GamePlayHandlerTest : public test::EngineTest {
 protected:
  // By the end of the single step the player has spawned and the run has started, so Player() can
  // be used on return unless the car failed to load.
  LN_GamePlayHandler* Race(Mode mode = Mode::OneWay) {
    race = racetest::MakeRace(mode);
    harness.Step();
    return race;
  }
  LN_PlayerHandler* Player() { return race->player.get(); }
  // Keeps the names in the order they were reported, so comparing the whole list also catches an
  // extra, missing or swapped report.
  std::vector<std::string> Reported() const {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsService::events()) names.push_back(e.name);
    return names;
  }

  LN_GamePlayHandler* race = nullptr;
};

TEST_F(GamePlayHandlerTest, SpawnRaisesItsEventsInOrderAndStartsAtOnce) {
  PlayerPrefs::SetInt("TallyEventsEnabled", 1);
  racetest::EventLog events;
  events.Listen();
  // What the spawn listeners see: the run index and the analytics not yet updated.
  int indexAtSpawn = -1;
  // Neither -1 nor 99 can pass the checks below, so a spawn listener that never ran fails the test
  // instead of slipping through.
  size_t reportsAtSpawn = 99;
  LN_GamePlayHandler::OnPlayerSpawned.AddHandler([&](LN_PlayerHandler* p) {
    EXPECT_NE(p, nullptr);
    indexAtSpawn = LN_GamePlayHandler::raceIndex();
    reportsAtSpawn = AnalyticsService::events().size();
  });
  Race();
  EXPECT_EQ(events.names, (std::vector<std::string>{"spawned", "countdown", "started"}));
  EXPECT_EQ(indexAtSpawn, 0);
  EXPECT_EQ(reportsAtSpawn, 0u);
  EXPECT_EQ(LN_GamePlayHandler::raceIndex(), 1);
  EXPECT_TRUE(race->gameStarted);
  ASSERT_NE(Player(), nullptr);
  EXPECT_TRUE(Player()->CarController()->canControl);
  EXPECT_TRUE(Player()->canCrash);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Race Start", "First Race Start"}));
  // The whole JSON text is compared, so field order matters as well. The run index is 1 here
  // although the spawn listeners still saw 0, because the index goes up between the spawn event
  // and the report.
  EXPECT_EQ(AnalyticsService::events()[0].parameters,
            R"({"car":"Infiniti","map":")" + engine::SceneManager::GetActiveScene().name() +
                R"(","isMultiplayer":false,"mode":"OneWay","runIndex":1})");
  // The fallback of 1 makes an unwritten key fail; a 0 can come only from the stored flag.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstRaceStart", 1), 0);
}

TEST_F(GamePlayHandlerTest, StartSpeedFollowsTheTrafficSpeedExceptInFreeRoam) {
  struct Case {
    Mode mode;
    int trafSpeed;
    float kmh;
    bool canCrash;
  };
  // The car starts 15 km/h below the traffic speed, so 100 gives 85 and 140 gives 125. Free roam
  // starts at rest with crashing switched off, whatever the traffic speed.
  for (Case c : {Case{Mode::OneWay, 100, 85, true}, Case{Mode::Bomb, 140, 125, true}, Case{Mode::Freeroam, 100, 0, false}}) {
    Restart();
    PlayerPrefs::SetInt("TrafSpeedRun", c.trafSpeed);
    Race(c.mode);
    ASSERT_NE(Player(), nullptr);
    // Velocity is in metres per second and 3.6 turns it into km/h: 85 km/h is about 23.6 m/s.
    EXPECT_NEAR(Player()->Rigid()->velocity().z * 3.6f, c.kmh, 1.0f) << c.trafSpeed;
    EXPECT_EQ(Player()->canCrash, c.canCrash);
  }
}

TEST_F(GamePlayHandlerTest, RaceStartIsGatedAndTheFirstStartReportedOnce) {
  Race();
  EXPECT_TRUE(Reported().empty());  // a missing gate counts as off for the start
  Restart();
  PlayerPrefs::SetInt("TallyEventsEnabled", 1);
  // Marks the first start as already reported, so with the gate on just the ordinary start event
  // goes out.
  PlayerPrefs::SetInt("IsFirstRaceStart", 0);
  Race();
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Race Start"}));
}

TEST_F(GamePlayHandlerTest, AStaleCarIndexGoesBackToTheMenuInsteadOfRacingWithoutAPlayer) {
  // No car can be loaded for this index, so the spawn fails and the run must not start.
  PlayerPrefs::SetInt("SelectedPlayerCarIndex", 999);
  Race();
  EXPECT_EQ(race->player.get(), nullptr);
  EXPECT_FALSE(race->gameStarted);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "cannot be loaded"));
}

TEST_F(GamePlayHandlerTest, PauseTogglesRaiseTheirEventsAndDropThePartialSecond) {
  Race();
  racetest::EventLog events;
  events.Listen();
  LN_RaceStats::Begin();
  for (int i = 0; i < 50; ++i) LN_RaceStats::Tick(0.02f);  // one whole second of 50 frames
  for (int i = 0; i < 30; ++i) LN_RaceStats::Tick(0.02f);
  // The same call pauses and resumes, so the flag has to be checked after each one.
  race->Paused();
  EXPECT_TRUE(race->paused);
  race->Paused();
  EXPECT_FALSE(race->paused);
  // Another 0.6 s. If the 0.6 s from before the pause were kept, the two would add up to 1.2 s and
  // a second sample would be counted.
  for (int i = 0; i < 30; ++i) LN_RaceStats::Tick(0.02f);
  LN_RaceStats::Stop();
  EXPECT_EQ(events.names, (std::vector<std::string>{"paused", "resumed"}));
  // The 30 frames before the pause never complete a second.
  EXPECT_EQ(LN_RaceStats::GetResult().sampledSeconds, 1);
}

TEST_F(GamePlayHandlerTest, CrashCommitsTheDistanceRaisesDiedAndWritesTheLastScoreASecondLater) {
  struct Case {
    Mode mode;
    const char* key;
  };
  for (Case c : {Case{Mode::OneWay, "bestScoreOneWay"}, Case{Mode::TwoWay, "bestScoreTwoWay"},
                 Case{Mode::TimeAttack, "bestScoreTimeAttack"}, Case{Mode::Bomb, "bestScoreBomb"}}) {
    Restart();
    // The key ends up with the latest score, not the highest: 12345 replaces 99999 although it is
    // lower.
    EncryptedPrefs::SetInt(c.key, 99999);  // an earlier, better run
    Race(c.mode);
    // Listening starts after the spawn, so the list holds nothing but what the crash raises.
    racetest::EventLog events;
    events.Listen();
    // The fraction is cut off, not rounded: 12345.9 is stored as 12345, where rounding would give
    // 12346.
    Player()->score = 12345.9f;
    Player()->distance = 2.5f;
    race->CrashedPlayer(Player(), {1, 2, 3, 0});
    EXPECT_FALSE(race->gameStarted);
    EXPECT_TRUE(Player()->distanceCommitted);
    EXPECT_EQ(events.names, (std::vector<std::string>{"died"}));
    // The two waits bracket the delay of one second: at 0.9 s the old value still stands, at 1.1 s
    // the new one is there.
    harness.StepSeconds(0.9f);
    EXPECT_EQ(EncryptedPrefs::GetInt(c.key, 0), 99999) << c.key;
    harness.StepSeconds(0.2f);
    EXPECT_EQ(EncryptedPrefs::GetInt(c.key, 0), 12345) << c.key;
  }
}

TEST_F(GamePlayHandlerTest, FreeRoamKeepsNoBestScore) {
  Race(Mode::Freeroam);
  Player()->score = 500;
  race->CrashedPlayer(Player(), {0, 0, 0, 0});
  // Longer than the one-second delay before a score is written, so a write would have happened by
  // now.
  harness.StepSeconds(1.5f);
  for (const char* key : {"bestScoreOneWay", "bestScoreTwoWay", "bestScoreTimeAttack", "bestScoreBomb", "bestScoreFreeroam"})
    EXPECT_FALSE(EncryptedPrefs::HasKey(key)) << key;
}

TEST_F(GamePlayHandlerTest, QuitReportsTheRunOnceAndNotAfterACrash) {
  // The scenes need no content, but their names matter: the active one appears as the map in the
  // report, and the other is where the quit must lead. The load comes before the race is built, so
  // the handler lives in the loaded scene.
  engine::SceneManager::RegisterScene("Race Scene", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("DevivozUvudIdur", [](engine::Scene) {});
  engine::SceneManager::SetBuildList({"Race Scene", "DevivozUvudIdur"});
  engine::SceneManager::LoadSceneNow(0);
  Race();
  Player()->distance = 1.25f;
  Player()->nearMisses = 4;
  race->MainMenu();
  ASSERT_EQ(Reported(), (std::vector<std::string>{"Race Quit"}));  // a missing gate counts as on here
  const std::string& json = AnalyticsService::events()[0].parameters;
  // Two fragments are searched for instead of the whole text, which leaves the fields between and
  // after them free to vary.
  EXPECT_NE(json.find(R"("car":"Infiniti","map":"Race Scene","distance":1.25,"nearMiss":4,)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("action":"menu","mode":"OneWay","isMultiplayer":false,)"), std::string::npos) << json;
  EXPECT_TRUE(log().Contains("[Race Quit] {\"car\""));
  EXPECT_TRUE(Player()->distanceCommitted);
  // The scene change takes effect in this step, which is why the player could still be read after
  // MainMenu().
  harness.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "DevivozUvudIdur");
}

TEST_F(GamePlayHandlerTest, QuittingAfterTheCrashSendsNothingAndOnlineRestartDoesNothing) {
  Race();
  // The crash clears gameStarted, so the quit that follows finds no running race to report.
  race->CrashedPlayer(Player(), {0, 0, 0, 0});
  race->MainMenu();
  EXPECT_TRUE(Reported().empty());

  Restart();
  EncryptedPrefs::SetInt("Multiplayer", 1);
  race = racetest::MakeRace(Mode::OneWay);
  harness.Step();
  // Set by hand so that a stopped run cannot be the reason for the silence; what holds the restart
  // back is the online mode.
  race->gameStarted = true;
  race->RestartGame();
  EXPECT_TRUE(Reported().empty());
}

TEST_F(GamePlayHandlerTest, RestartReportsAndReloadsTheRaceScene) {
  int builds = 0;
  engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
  // The builder runs on each load and stores the new handler in the fixture, so the pointer stays
  // valid after the reload replaces the old scene.
  engine::SceneManager::RegisterScene("Race Scene", [&](engine::Scene) {
    ++builds;
    race = racetest::MakeRace(Mode::TwoWay);
  });
  engine::SceneManager::SetBuildList({"Menu", "Race Scene"});
  engine::SceneManager::LoadSceneNow(1);
  harness.Step();
  ASSERT_EQ(builds, 1);
  race->RestartGame();
  harness.StepFrames(2);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Race Quit"}));
  EXPECT_NE(AnalyticsService::events()[0].parameters.find(R"("action":"restart")"), std::string::npos);
  // The index is static and outlives the scene: the first spawn makes it 1, the one after the
  // reload 2.
  EXPECT_EQ(LN_GamePlayHandler::raceIndex(), 2);
}

}  // namespace

namespace {

TEST_F(GamePlayHandlerTest, SceneSettingsReachLightsAssistsAndReflections) {
  auto* lamp = engine::GameObject::Create("Volumetric Lamp");
  lamp->AddComponent<SpotLightVolume>();
  auto* hidden = engine::GameObject::Create("Hidden Lamp");
  hidden->AddComponent<SpotLightVolume>();
  // Inactive from the outset, to show that applying the setting also finds lamps that are switched
  // off.
  hidden->SetActive(false);
  engine::render::RenderSettings::SetReflectionBounces(3);
  auto* go = engine::GameObject::Create("Race");
  // The object stays inactive until the fields are filled, because its start-up code runs on
  // activation and reads them then.
  go->SetActive(false);
  test::MakeRoad();
  race = go->AddComponent<LN_GamePlayHandler>();
  race->volumetricLights = false;
  race->playerHighbeamOn = true;
  race->angleHelper = false;
  go->SetActive(true);
  // Changed by the activation itself, before any step. The 3 set above must come back once the
  // handler is destroyed.
  EXPECT_EQ(engine::render::RenderSettings::reflectionBounces(), 1);
  harness.Step();
  EXPECT_FALSE(lamp->activeSelf());  // switches itself off at start
  EXPECT_FALSE(engine::vehicle::VehicleApi::angleHelper());
  harness.StepSeconds(0.1f);
  auto* lights = race->player->CarController()->Lights();
  EXPECT_TRUE(lights->lowBeamHeadlights);
  EXPECT_TRUE(lights->highBeamHeadlights);
  race->volumetricLights = true;
  // Changing the field alone does not reach the lamps; this call carries it over to them.
  race->ApplyVolumetricLights();
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  engine::Object::Destroy(go);
  harness.Step();
  EXPECT_EQ(engine::render::RenderSettings::reflectionBounces(), 3);
}

}  // namespace

namespace {

TEST_F(GamePlayHandlerTest, FreeSpawnIsTheClearLaneNearestTheReferenceCar) {
  auto* poolObject = engine::GameObject::Create("Traffic");
  auto* pool = poolObject->AddComponent<LN_TrafficPooling>();
  // The order of the lanes matters, since it settles ties between two that are equally near.
  for (float x : {-3.5f, 0.0f, 3.5f}) {
    auto* lane = engine::GameObject::Create("Lane")->transform();
    lane->SetPosition({x, 0, 0});
    pool->lines.emplace_back(lane);
  }
  auto* spawn = engine::GameObject::Create("Spawn")->transform();
  auto* go = engine::GameObject::Create("Race");
  // Never activated, so no race starts and the search can be called on its own.
  go->SetActive(false);
  race = go->AddComponent<LN_GamePlayHandler>();
  race->spawnLocation = spawn;
  engine::Vector3 at;
  // The reference car is at z 500 and x 0.4. The search begins 15 m behind it, at 485, and the
  // middle lane is nearest: 0.4 m away against 3.1 and 3.9.
  ASSERT_TRUE(race->FindFreeSpawn(500, 0.4f, at));
  EXPECT_EQ(at, (engine::Vector3{0, 0, 485}));
  // A car in the middle lane: the outer lanes tie, the earlier one wins.
  racetest::TrafficBox({0, 0.7f, 490});
  ASSERT_TRUE(race->FindFreeSpawn(500, 0, at));
  EXPECT_EQ(at, (engine::Vector3{-3.5f, 0, 485}));
  race->mode = Mode::TwoWay;  // oncoming lanes (x <= 0) are never used
  ASSERT_TRUE(race->FindFreeSpawn(500, 0, at));
  EXPECT_EQ(at, (engine::Vector3{3.5f, 0, 485}));
  // The whole road blocked near 485: the search moves back 10 m at a time.
  racetest::TrafficBox({3.5f, 0.7f, 490});
  // With one lane allowed and a car at 490, the tries at 485, 475 and 465 fail and 455 is the
  // first clear place.
  ASSERT_TRUE(race->FindFreeSpawn(500, 0, at));
  EXPECT_EQ(at.z, 455);
  EXPECT_FALSE(race->FindFreeSpawn(10, 0, at));  // 10 - 15 is already behind the spawn point
}

}  // namespace
