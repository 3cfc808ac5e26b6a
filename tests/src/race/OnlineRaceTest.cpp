/*
 * Runs online races on one game client while scripted peers play the rest of the room, and checks
 * where, when and how fast the local car appears. SetUp prepares prefs, prefabs, registry and
 * road, and table tests call Fresh to start each case from nothing. The usual order is that peers
 * and game enter the room, RoomCar places the others' cars, and MakeRace then builds the
 * controller that must find them. Spawning takes many frames, so tests poll Player() through Until
 * instead of reading it at once. The order of joining decides the actor number, which in turn
 * decides the side the car is shifted to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "online/LN_NetplayObserver.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/HubScene.h"
#include "scenarios/TestCar.h"
#include "scenarios/TrafficScene.h"
#include "support/NetworkTestSupport.h"
#include "traffic/TrafficSpawnRecord.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::net::NetworkView;
using Mode = LN_GamePlayHandler::Mode;
namespace net = engine::net;

// Another player's car as this client sees it: a view, a car and a body the test places by hand.
constexpr const char* kRoomCar = "RoomCar";

// The body is kinematic and ignores gravity, so the car stays where RoomCar puts it. Expected
// places such as 500 - 15 = 485 then hold however long the spawn takes.
engine::Prefab RoomCarPrefab() {
  return {kRoomCar, [](GameObject& root) {
            root.AddComponent<NetworkView>();
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            root.AddComponent<engine::vehicle::VehicleController>();
          }};
}

class OnlineRaceTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    Prepare();
  }

  /// A fresh process for the next case of a table.
  void Fresh() {
    // The scene and the race pointer belong to the old process, so both are dropped before
    // Restart. Prepare has to come last, as it fills the new process.
    scene.reset();
    race = nullptr;
    Restart();
    Prepare();
  }

  // Shared by SetUp and Fresh, so each table case gets the same start. It sets Multiplayer to 1; a
  // test that wants another value must write it after this call.
  void Prepare() {
    engine::EncryptedPrefs::SetInt("Multiplayer", 1);
    test::SetRunTraffic(6, 100, 40);
    // Scripted peers publish their cars by this name, so the prefab has to be in the pool before a
    // RoomCar call.
    net::NetworkPrefabPool::Add(RoomCarPrefab());
    // The lobby makes the observer before it joins a room.
    LN_NetplayObserver::Instance();
    engine::vehicle::VehicleRegistry::GetOrCreate();
    test::MakeRoad(20000, 400);
  }

  /// The race scene's controller with a spawn point and a start window; a traffic pool over the
  /// one-way lanes when asked.
  LN_GamePlayHandler* MakeRace(Mode mode = Mode::OneWay, Vector3 spawnAt = {3, 0, 0}, bool traffic = false) {
    // The spawn point is made first because both branches hand it to the controller before that
    // controller starts.
    auto* spawn = GameObject::Create("Spawn Location")->transform();
    spawn->SetPosition(spawnAt);
    // In this branch the scene makes the controller and the helper adds no start window, so a test
    // that checks startLoading has to use the other branch.
    if (traffic) {
      // The traffic scene brings its own controller; it starts on the next frame.
      scene.emplace(test::OneWayLanes(), mode);
      race = scene->race;
      race->spawnLocation = spawn;
      return race;
    }
    // The window starts hidden, so a test that finds it active knows that the race opened it.
    auto* window = GameObject::Create("Start Loading");
    window->SetActive(false);
    auto* go = GameObject::Create("GamePlay Handler");
    // The object stays inactive until mode, spawn point and window are set, so the controller
    // never wakes with half its fields.
    go->SetActive(false);
    race = go->AddComponent<LN_GamePlayHandler>();
    race->mode = mode;
    race->spawnLocation = spawn;
    race->startLoading = window->AddComponent<engine::CanvasGroup>();
    go->SetActive(true);
    return race;
  }

  /// A scripted player's car, placed on this client at `at` with forward speed `speed`.
  NetworkView* RoomCar(net::ScriptedPeer& owner, Vector3 at, float speed) {
    // The peer's stream carries no values, so the pose and speed of the car come from the writes
    // below alone.
    int id = owner.PublishCar(kRoomCar, [](double) { return net::NetworkArgs{}; });
    EXPECT_TRUE(Until([&] { return NetworkView::Find(id) != nullptr; }));
    NetworkView* view = NetworkView::Find(id);
    // A car that never arrives has already failed the test above; returning null avoids using a
    // missing view.
    if (!view) return nullptr;
    view->transform()->SetPosition(at);
    // Transform and body each hold a position, and both are written so that they agree. The
    // velocity is in m/s along z, the way the road runs.
    view->GetComponent<engine::Rigidbody>()->SetPosition(at);
    view->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, speed});
    return view;
  }

  /// Scripted players make and join the room first; the game joins last.
  void JoinAfter(const std::vector<net::ScriptedPeer*>& peers) {
    // Each peer must be in the room before the next one joins, because actor numbers follow the
    // order of joining. With two peers the game becomes actor 3, with one it becomes actor 2.
    for (size_t i = 0; i < peers.size(); ++i) {
      Connect(*peers[i]);
      ASSERT_TRUE(peers[i]->JoinOrCreate("R"));
      ASSERT_TRUE(Until([&] { return peers[i]->peer().InRoom(); }));
    }
    ConnectGame();
    ASSERT_TRUE(game().JoinRoom("R"));
    ASSERT_TRUE(Until([&] { return game().InRoom(); }));
  }

  // Null both before MakeRace and while the controller still waits to spawn, so it can be polled
  // from the first frame.
  LN_PlayerHandler* Player() const { return race ? race->player.get() : nullptr; }

  // Filled only when MakeRace is asked for traffic. It is optional so that Fresh can destroy it
  // before the process restarts.
  std::optional<test::TrafficScene> scene;
  LN_GamePlayHandler* race = nullptr;
};

TEST_F(OnlineRaceTest, AloneInTheRoomTheCarSpawnsHalfALaneAsideByActorNumberAndTheWindowFades) {
  struct Case {
    bool joinsAfterAnother;
    Mode mode;
    int actor;
    // Half a lane is 1.35 m: odd actor 1 goes left to 3 - 1.35 = 1.65, even actor 2 goes right to
    // 4.35. The wait is in seconds and the speed in m/s, so 60 km/h is about 16.67.
    float x, wait, speed;
  } cases[] = {
      {false, Mode::OneWay, 1, 3 - 1.35f, 1, 60 / 3.6f},
      {true, Mode::TwoWay, 2, 3 + 1.35f, 1, 60 / 3.6f},
      {false, Mode::Freeroam, 1, 3, 0, 0},  // free roam: no wait, no shift, at rest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(LN_GamePlayHandler::ModeName(c.mode));
    Fresh();
    net::ScriptedPeer first("First");
    if (c.joinsAfterAnother) {
      JoinAfter({&first});
      // The first peer took actor 1 and then leaves, so the game is alone but keeps number 2. That
      // is how the shift to the right is tested without another car in the way.
      first.peer().LeaveRoom();
      ASSERT_TRUE(Until([&] { return game().CurrentRoom()->PlayerCount() == 1; }));
      MakeRace(c.mode);
    } else {
      MakeRace(c.mode);
      // Two seconds is longer than the one-second wait, so a missing car shows that the wait does
      // not begin before there is a room.
      harness.StepSeconds(2);
      EXPECT_EQ(Player(), nullptr) << "no room yet";
      EXPECT_TRUE(race->startLoading->gameObject()->activeSelf());
      ConnectGame();
      ASSERT_TRUE(game().CreateRoom("R", {}));
      ASSERT_TRUE(Until([&] { return game().InRoom(); }));
    }
    ASSERT_EQ(game().LocalPlayer()->ActorNumber(), c.actor);
    // Taken once the client is in the room, since the wait is measured from there.
    float joined = engine::Time::time();
    ASSERT_TRUE(Until([&] { return Player() != nullptr; }));
    EXPECT_NEAR(engine::Time::time() - joined, c.wait, 0.1f) << "alone, the spawn waits one second";

    LN_PlayerHandler* run = Player();
    auto* view = run->GetComponent<NetworkView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsMine());
    EXPECT_EQ(*game().ViewPrefab(view->ViewID()), "VehiclesNetplay/Infiniti");
    EXPECT_NEAR(run->transform()->position().x, c.x, 1e-4f);
    EXPECT_NEAR(run->transform()->position().z, 0, 1e-3f);
    EXPECT_NEAR(run->Rigid()->velocity().z, c.speed, 1e-3f);
    EXPECT_FALSE(run->canCrash);
    EXPECT_TRUE(race->gameStarted);

    // The window fades at twice the frame time, takes no input below 0.3 and closes at 0.01.
    auto* window = race->startLoading.get();
    EXPECT_TRUE(window->gameObject()->activeSelf());
    // Falling by 2 a second from full, alpha is near 0.2 after 0.4 s, under the input limit of 0.3
    // but not yet closed. It reaches the closing value before 0.6 s.
    harness.StepSeconds(0.4f);
    EXPECT_LT(window->alpha(), 0.3f);
    EXPECT_FALSE(window->interactable());
    EXPECT_FALSE(window->blocksRaycasts());
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->alpha(), 0);
  }
}

TEST_F(OnlineRaceTest, AJoinerWaitsForTheMastersTrafficThenTakesTheFreeLaneNearestTheRearmostCar) {
  net::ScriptedPeer master("Master"), other("Other");
  JoinAfter({&master, &other});
  ASSERT_EQ(game().LocalPlayer()->ActorNumber(), 3);
  // This is the rearmost car, so its lane, place and speed are the reference: the search starts at
  // 500 - 15 = 485. The car at 620 must not be chosen.
  RoomCar(master, {5.6f, 0.5f, 500}, 25);
  RoomCar(other, {1.9f, 0.5f, 620}, 30);
  hubtest::MakeHub();
  MakeRace(Mode::OneWay, {3, 0, 0}, true);

  // Longer than the one-second wait of the other cases, so only the missing traffic can still hold
  // the spawn back.
  harness.StepSeconds(2.5f);
  EXPECT_EQ(Player(), nullptr) << "waiting for the master's traffic";
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "Vehicles count: 2"));
  // A parked car in the rearmost car's lane, just ahead of the first place searched (485).
  auto record = TrafficSpawnRecord{0, 0, 0, {5.6f, 0, 495}, master.peer().ServerTimestamp(), false, 0};
  // The batch does two things: it ends the wait for the master's traffic, and it puts a car 10 m
  // ahead of the wanted place, which makes lane 5.6 unusable there.
  master.peer().SendRpc(LN_TrafficPooling::SceneViewId, "SimpleSpawnBatchRPC", net::RpcTarget::Others,
                        TrafficSpawnRecord::BatchArgs({record}));
  ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 10));
  EXPECT_TRUE(scene->pool->SimpleTrafficReceived());

  // 1.9 and 9.3 are as near to 5.6; the earlier lane wins. In a lane there is no side shift.
  LN_PlayerHandler* run = Player();
  // Both neighbouring lanes are 3.7 m from 5.6. A shift by actor number would have given 1.9 -
  // 1.35 = 0.55 instead.
  EXPECT_NEAR(run->transform()->position().x, 1.9f, 1e-4f);
  EXPECT_NEAR(run->transform()->position().z, 485, 1e-3f);
  EXPECT_NEAR(run->Rigid()->velocity().z, 25, 0.5f) << "the reference car's speed";

  // Respawning lines up behind the room: 15 m behind the parked traffic car, never before the
  // moved spawn point (485).
  std::optional<float> behind = run->FindZPosBehindPlayers();
  // The front room car gives 620 - 15 = 605 and the parked car 495 - 15 = 480. The smaller wins
  // and is then raised to the floor of 485.
  ASSERT_TRUE(behind.has_value());
  EXPECT_NEAR(*behind, 485, 1e-3f);

  // Both other players hear of the new car through the hub.
  int32_t mine = run->GetComponent<NetworkView>()->ViewID();
  for (auto* peer : {&master, &other}) {
    // The test waits for the call to be the last one received, because the checks below read
    // calls().back().
    ASSERT_TRUE(Until([&] { return !peer->calls().empty() && peer->calls().back().method == "NetworkPlayerSpawnedRPC"; }));
    EXPECT_EQ(peer->calls().back().viewId, LN_NetplayHandler::SceneViewId);
    // An argument of another type yields 0 here, so the comparison fails instead of reading an
    // empty result.
    EXPECT_EQ(net::ArgAs<int32_t>(peer->calls().back().args, 0) ? *net::ArgAs<int32_t>(peer->calls().back().args, 0) : 0,
              mine);
  }
}

TEST_F(OnlineRaceTest, WithoutTrafficOrAFreeLaneTheCarGoesBehindTheFrontCarAndAside) {
  struct Case {
    const char* what;
    std::vector<Vector3> cars;  // x, z and forward speed (in y) of the room's cars
    float z;
    float speed;
  } cases[] = {
      {"rearmost already behind the start: 15 m behind the front car at its speed", {{0, 10, 22}, {0, 40, 31}}, 25, 31},
      {"every car behind the start: the spawn point and the default speed", {{0, -80, 22}}, 0, 60 / 3.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    net::ScriptedPeer master("Master"), other("Other");
    JoinAfter({&master, &other});
    // The first car belongs to the master and a second one to the other peer. The packed vector is
    // unpacked here: its y becomes the place along the road and its z the speed.
    for (size_t i = 0; i < c.cars.size(); ++i)
      RoomCar(i == 0 ? master : other, {c.cars[i].x, 0.5f, c.cars[i].y}, c.cars[i].z);
    MakeRace(Mode::OneWay, {3, 0, 0});
    float start = engine::Time::time();
    ASSERT_TRUE(Until([&] { return Player() != nullptr; }));
    EXPECT_NEAR(engine::Time::time() - start, 1, 0.1f) << "the room's cars were there: one second";
    EXPECT_NEAR(Player()->transform()->position().x, 3 - 1.35f, 1e-4f) << "actor 3 is odd: to the left";
    EXPECT_NEAR(Player()->transform()->position().z, c.z, 1e-3f);
    EXPECT_NEAR(Player()->Rigid()->velocity().z, c.speed, 0.5f);
  }
}

// The master is in the room but publishes no car, so the waits can end only by running out of
// time.
TEST_F(OnlineRaceTest, InARoomWhoseCarsNeverComeTheSpawnGivesUpAfterFourSeconds) {
  net::ScriptedPeer master("Master");
  JoinAfter({&master});
  MakeRace(Mode::OneWay, {3, 0, 0});
  float start = engine::Time::time();
  ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 1000));
  // Four seconds for the start, four more and one for the spawn: bounded, never for ever.
  EXPECT_GT(engine::Time::time() - start, 4.9f);
  // The waits add up to 4 + 4 + 1 = 9 s, with 0.2 s of slack. The lower bound shows that a room
  // with a missing car takes longer than the plain one-second wait.
  EXPECT_LT(engine::Time::time() - start, 9.2f);
  EXPECT_NEAR(Player()->transform()->position().x, 3 + 1.35f, 1e-4f) << "actor 2 is even: to the right";
}

// Calls the static search directly, without a room. Two candidates are formed, 15 m behind the
// front car and 15 m behind the rearmost traffic; the smaller is taken, then raised to the floor.
// With cars at 200 and 350 and traffic at 100 and 900 that is min(335, 85) = 85.
TEST_F(OnlineRaceTest, ZBehindTheRoomTakesTheFrontCarAndTheRearmostTrafficNeverBeforeTheFloor) {
  struct Case {
    const char* what;
    std::vector<float> cars;
    std::vector<float> traffic;
    float floor;
    float z;
  } cases[] = {
      {"front car only", {200, 350}, {}, 0, 335},
      {"traffic further back wins", {200, 350}, {100, 900}, 0, 85},
      {"front car further back wins", {30}, {400}, 0, 15},
      {"nobody past the start: the traffic alone", {-50}, {300}, 0, 285},
      {"nobody past the start, no traffic: the floor", {-50}, {}, 0, 0},
      {"never before the floor", {200}, {}, 250, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (float z : c.cars) {
      auto* car = engine::Instantiate(RoomCarPrefab(), {0, 0.5f, z}, engine::Quaternion::identity());
      // A speed of a tenth of the place tells which car was read: 35 means the one at 350, 20 the
      // one at 200.
      car->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, z / 10});
    }
    for (float z : c.traffic) {
      auto* go = GameObject::Create("Traffic Car");
      // Inactive until collider and position are set, so the traffic car wakes up complete and in
      // its place.
      go->SetActive(false);
      go->AddComponent<engine::BoxCollider>();
      go->AddComponent<LN_TrafficCar>();
      go->transform()->SetPosition({5.6f, 0, z});
      go->SetActive(true);
    }
    // No front car reports -1, so this value survives only if the search leaves the speed alone.
    float speed = -1;
    EXPECT_NEAR(LN_GamePlayHandler::ZBehindRoomCars(c.floor, &speed), c.z, 1e-3f);
    // A car counts by the sign of its z, not by the floor: at 200 under a floor of 250 its speed
    // of 20 is still reported, while the car at -50 leaves the -1.
    float front = c.cars.empty() || *std::max_element(c.cars.begin(), c.cars.end()) < 0
                      ? -1
                      : *std::max_element(c.cars.begin(), c.cars.end()) / 10;
    EXPECT_NEAR(speed, front, 1e-4f) << "the front car's speed, or untouched";
  }
}

TEST_F(OnlineRaceTest, AnotherPlayersCarIsSetUpButNeverScoresNorCrashesOnThisClient) {
  net::ScriptedPeer master("Master");
  JoinAfter({&master});
  MakeRace();
  harness.Step();
  // The other player drives the same networked template this client spawns.
  int id = master.PublishCar("VehiclesNetplay/VESTA", [](double) { return net::NetworkArgs{}; });
  ASSERT_TRUE(Until([&] { return NetworkView::Find(id) != nullptr; }));
  auto* theirs = NetworkView::Find(id)->GetComponent<LN_PlayerHandler>();
  ASSERT_NE(theirs, nullptr);
  EXPECT_TRUE(theirs->IsRemote());
  EXPECT_FALSE(theirs->hornSource) << "a remote car stops its set-up at the view";
  ASSERT_TRUE(Until([&] { return Player() != nullptr; }));
  EXPECT_FALSE(Player()->IsRemote());
  // More than the three seconds that startTime counts down, so the local run is past its start
  // while the remote one still stands at 3.
  harness.StepSeconds(4);
  ASSERT_TRUE(race->gameStarted);
  EXPECT_EQ(theirs->startTime, 3) << "its run never advances here";
  EXPECT_LT(Player()->startTime, 0.01f);

  auto* traffic = GameObject::Create("Traffic");
  traffic->SetLayer(9);
  engine::Collision hit;
  hit.collider = traffic->AddComponent<engine::BoxCollider>();
  // On the local car this contact would end the run: at 0.003 damage per N·s it is worth 120. The
  // checks below therefore show that the remote car ignores it.
  hit.impulse = {40000, 0, 0};
  theirs->OnCollisionEnter(hit);
  harness.StepFrames(2);
  EXPECT_EQ(theirs->damage, 0);
  EXPECT_FALSE(theirs->crashed);
  EXPECT_TRUE(race->gameStarted) << "another player's car never ends this client's race";
}

TEST_F(OnlineRaceTest, GoingBackToTheMenuReportsTheQuitAndLeavesTheRoom) {
  net::ScriptedPeer master("Master");
  JoinAfter({&master});
  engine::PlayerPrefs::SetInt("TallyEventsEnabled", 1);
  RegisterGameScenes();
  hubtest::MakeHub();
  MakeRace();
  ASSERT_TRUE(Until([&] { return Player() != nullptr; }));
  race->MainMenu();
  // The game joined second, so the master sees actor 2 leave.
  ASSERT_TRUE(Until([&] { return master.Saw("left 2"); }));
  // The hub brings the menu once the room is left; the client is off the service by then.
  ASSERT_TRUE(Until([&] { return engine::SceneManager::GetActiveScene().name() == kMainMenuSceneName; }));
  EXPECT_FALSE(game().InRoom());
  EXPECT_FALSE(game().IsConnected());
  std::vector<std::string> names;
  for (const auto& e : engine::services::AnalyticsService::events()) names.push_back(e.name);
  // The smaller of both sizes keeps a short list short; a plain resize to 3 would pad it with
  // empty names.
  names.resize(std::min<size_t>(names.size(), 3));  // the menu reports its own after these
  EXPECT_EQ(names, (std::vector<std::string>{"Race Start", "First Race Start", "Race Quit"}));
  EXPECT_NE(engine::services::AnalyticsService::events()[0].parameters.find(R"("isMultiplayer":true)"),
            std::string::npos);
  EXPECT_NE(engine::services::AnalyticsService::events()[2].parameters.find(R"("action":"menu")"), std::string::npos);
}

TEST_F(OnlineRaceTest, ACarThatCannotBeSpawnedLeavesTheRoomInsteadOfRacingWithoutOne) {
  net::ScriptedPeer master("Master");
  JoinAfter({&master});
  // No car has this index, so the spawn fails after the room was joined. The race must then give
  // up the room and leave gameStarted false.
  engine::PlayerPrefs::SetInt("SelectedPlayerCarIndex", 999);
  MakeRace();
  ASSERT_TRUE(Until([&] { return master.Saw("left 2"); }));
  EXPECT_EQ(Player(), nullptr);
  EXPECT_FALSE(race->gameStarted);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "[Race] Networked car 999 cannot be spawned; leaving the room."));
}

TEST_F(OnlineRaceTest, TheGamesRaceSceneStartsAnOnlineRunThatTheRoomSees) {
  net::ScriptedPeer guest("Guest");
  GameHostsWith({&guest});
  RegisterGameScenes();
  engine::SceneManager::LoadSceneNow(2);  // the first map
  // The loaded scene brings its own controller, so the fixture takes that one instead of calling
  // MakeRace.
  race = LN_GamePlayHandler::Instance();
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(race->startLoading);
  EXPECT_TRUE(race->startLoading->gameObject()->activeSelf()) << "covered until the car exists";
  int theirs = guest.PublishCar("VehiclesNetplay/VESTA", [](double) { return net::NetworkArgs{}; });
  ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 600));
  EXPECT_NE(NetworkView::Find(theirs), nullptr) << "the other player's car is built from its path";
  // Online the origin must not shift on one client alone, since the players share positions along
  // the road.
  EXPECT_FALSE(engine::FindObjectOfType<LN_FixFloatingOrigin>()->enabledTeleport);
  EXPECT_GE(Player()->transform()->position().z, 20) << "never before the scene's spawn point";

  int mine = Player()->GetComponent<NetworkView>()->ViewID();
  // The guest gets stream data for the local car's view id, which shows that the car is sent and
  // not merely created.
  ASSERT_TRUE(Until([&] { return guest.streams().count(mine) > 0; }));
  EXPECT_EQ(*guest.peer().ViewPrefab(mine), "VehiclesNetplay/Infiniti");
  harness.StepSeconds(1);
  EXPECT_FALSE(race->startLoading->gameObject()->activeSelf());
  EXPECT_TRUE(race->gameStarted);
}

TEST_F(OnlineRaceTest, OnlyASinglePlayerRaceDestroysTheHubKeptFromAnEarlierOnlineRace) {
  for (int multiplayer : {0, 1}) {
    SCOPED_TRACE(multiplayer);
    Fresh();
    // Has to follow Fresh, whose Prepare sets the value back to 1.
    engine::EncryptedPrefs::SetInt("Multiplayer", multiplayer);
    // The reference turns false once the hub is destroyed, so it can be tested afterwards where a
    // raw pointer would dangle.
    engine::Ref<LN_NetplayHandler> hub(hubtest::MakeHub());
    MakeRace();
    harness.StepFrames(2);
    EXPECT_EQ(static_cast<bool>(hub), multiplayer == 1);
  }
}

}  // namespace
