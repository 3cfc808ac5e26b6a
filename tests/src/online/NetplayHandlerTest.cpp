/*
 * Tests the hub through which players exchange race orders: car announcements, showing and hiding
 * pooled traffic, teleports and the screen fade. Where the game joins a room, scripted peers send
 * the calls and the tests look at what the game does with them. Where it hosts, the tests call the
 * hub and read through HubCalls what reached the peers. The sender decides whether a call counts:
 * orders must come from the current master, and an announcement must name a car of the player
 * sending it. A refused call gives no answer, so those checks step some frames and then look for
 * no change.
 */
#include "online/LN_NetplayHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "race/LN_MultiplayerTeleport.h"
#include "race/LN_RoadPooling.h"
#include "scenarios/HubScene.h"
#include "support/NetworkTestSupport.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/TrafficModelLoad.h"

namespace {

using engine::Vector3;
namespace net = engine::net;
// Remote calls are addressed to a view id, and scripted peers reach the game's hub through this
// one.
constexpr int kHub = LN_NetplayHandler::SceneViewId;
using hubtest::HubCalls;

/// Counts the engine message "stopEasing" its object receives.
class EasingProbe : public engine::MonoBehaviour {
 public:
  int stops = 0;
  void Awake() override {
    OnMessage("stopEasing", [this] { ++stops; });
  }
};

/// A driving camera that stays where it is put.
class StillCamera : public engine::vehicle::VehicleCamera {
 public:
  void SetTarget(engine::vehicle::VehicleController*) override {}
  void RemoveTarget() override {}
};

class NetplayHandlerTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // Set before the hub is made, so the game already counts as multiplayer when the hub starts.
    engine::EncryptedPrefs::SetInt("Multiplayer", 1);
    hub = hubtest::MakeHub();
  }


  /// An inactive pooled traffic car with its view, a moving body and three paint variants.
  static engine::GameObject* PooledCar(int viewId) {
    auto* view = hubtest::WithView("Traffic Car", viewId, [](engine::GameObject& root) {
      auto* body = root.AddComponent<engine::Rigidbody>();
      // Without gravity the body keeps the height it is given, so positions can be compared
      // exactly.
      body->SetUseGravity(false);
      root.AddComponent<EasingProbe>();
      root.AddComponent<LN_TrafficCar>();
      // The paint variants sit on a child object, as the search through children in the show test
      // expects. Three of them make 0 to 2 the valid indices.
      auto* paint = engine::GameObject::Create("Model");
      paint->transform()->SetParent(root.transform(), false);
      paint->AddComponent<TrafficModelLoad>()->variants.resize(3);
    });
    engine::GameObject* car = view->gameObject();
    car->transform()->SetPosition({1.9f, 0, 300});
    // The car is stored with a speed of 20, so a later speed of zero shows that the order reset
    // it.
    car->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20});
    car->SetActive(false);
    return car;
  }

  LN_NetplayHandler* hub = nullptr;
};

TEST_F(NetplayHandlerTest, ALateJoinerGetsOneBufferedAnnouncementPerEarlierPlayerAndNeverItsOwn) {
  net::ScriptedPeer a("A"), b("B"), late("Late");
  hubtest::QuietRace race;
  auto* ownCar = hubtest::WithView("Own Car", 30);
  std::vector<int> announced;
  LN_NetplayHandler::OnNetworkPlayerSpawned.AddHandler([&](int id) { announced.push_back(id); });

  // Outside a room the hub has no one to tell.
  hub->NetworkPlayerSpawned(ownCar);
  // Sending without a room must be skipped quietly, not attempted and logged as an error.
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);

  Connect(a);
  ASSERT_TRUE(a.JoinOrCreate("R"));
  ASSERT_TRUE(Until([&] { return a.peer().InRoom(); }));
  Connect(b);
  ASSERT_TRUE(b.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return b.peer().InRoom(); }));
  // An announcement has to name a car of its sender. The leading digit of the ids 1001, 2001 and
  // 4001 follows the order of joining: A first, B second, then the game, and Late fourth.
  a.peer().SendRpc(kHub, "NetworkPlayerSpawnedRPC", net::RpcTarget::OthersBuffered, {int32_t{1001}});
  b.peer().SendRpc(kHub, "NetworkPlayerSpawnedRPC", net::RpcTarget::OthersBuffered, {int32_t{2001}});
  harness.StepFrames(5);

  // The game enters after both announcements were sent, so it can have them from the room's buffer
  // alone.
  ConnectGame();
  ASSERT_TRUE(game().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return announced.size() == 2; }));
  EXPECT_EQ(announced, (std::vector<int>{1001, 2001}));

  hub->NetworkPlayerSpawned(ownCar);
  // A null car sends nothing. A therefore ends up with two calls, one from B and one from the
  // game, and the late joiner with three.
  hub->NetworkPlayerSpawned(nullptr);
  ASSERT_TRUE(Until([&] { return HubCalls(a, "NetworkPlayerSpawnedRPC").size() == 2; }));
  // Extra frames give an echo time to arrive; checking at once would pass even if one were on its
  // way.
  harness.StepFrames(10);
  EXPECT_EQ(announced.size(), 2u) << "the game's own announcement came back to it";

  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return HubCalls(late, "NetworkPlayerSpawnedRPC").size() == 3; }));
  late.peer().SendRpc(kHub, "NetworkPlayerSpawnedRPC", net::RpcTarget::OthersBuffered, {int32_t{4001}});
  harness.StepFrames(10);
  std::vector<int> ids, senders;
  for (const auto& call : HubCalls(late, "NetworkPlayerSpawnedRPC")) {
    ids.push_back(*net::ArgAs<int32_t>(call.args, 0));
    senders.push_back(call.sender);
  }
  // Buffered calls arrive in the order they were sent and under their first sender's number, not
  // the master's.
  EXPECT_EQ(ids, (std::vector<int>{1001, 2001, 30}));
  EXPECT_EQ(senders, (std::vector<int>{a.Actor(), b.Actor(), game().LocalPlayer()->ActorNumber()}));
  // The late player's 4001 has been added, but the game's own 30 is absent.
  EXPECT_EQ(announced, (std::vector<int>{1001, 2001, 4001}));
}

TEST_F(NetplayHandlerTest, OnlyTheMastersShowAndHideOrdersMoveAPooledCar) {
  net::ScriptedPeer master("Master"), stranger("Stranger");
  GameJoins(master, {&stranger});
  engine::GameObject* car = PooledCar(41);
  // A show order carries the car's view id, the index of its paint variant and the place where it
  // appears.
  auto show = [](net::ScriptedPeer& from, int viewId) {
    from.peer().SendRpc(kHub, "EnableTrafficvehicleRPC", net::RpcTarget::Others,
                        {int32_t{viewId}, uint8_t{2}, Vector3{5.6f, 0, 420}});
  };
  auto hide = [](net::ScriptedPeer& from, int viewId) {
    from.peer().SendRpc(kHub, "DisableTrafficvehicleRPC", net::RpcTarget::Others, {int32_t{viewId}});
  };

  show(stranger, 41);
  // There is no event to wait for when an order is ignored, so ten frames pass before the check.
  harness.StepFrames(10);
  EXPECT_FALSE(car->activeSelf()) << "a show order from a player who is not the master";

  show(master, 99);  // a car this client does not have: dropped quietly
  show(master, 41);
  ASSERT_TRUE(Until([&] { return car->activeSelf(); }));
  EXPECT_TRUE(car->transform()->position().Equals({5.6f, 0, 420}));
  // The speed of 20 left from before is cleared, so a reused car starts at rest where the order
  // puts it.
  EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->velocity().Equals(Vector3::zero()));
  EXPECT_EQ(car->GetComponentInChildren<TrafficModelLoad>()->selectedIndex, 2);
  // Easing is stopped once, although the master sent two show orders: the one for car 99 did not
  // touch this car.
  EXPECT_EQ(car->GetComponent<EasingProbe>()->stops, 1);

  hide(stranger, 41);
  harness.StepFrames(10);
  EXPECT_TRUE(car->activeSelf()) << "a hide order from a player who is not the master";
  hide(master, 41);
  ASSERT_TRUE(Until([&] { return !car->activeSelf(); }));
  // Hiding also moves the car away from the road: far to the side, below ground, and 2000 beyond
  // the 420 where it was shown.
  EXPECT_TRUE(car->transform()->position().Equals({100, -200, 2420}));
  EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->velocity().Equals(Vector3::zero()));
  EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(NetplayHandlerTest, TheMastersOrdersReachTheirTargetOrEveryOtherPlayer) {
  net::ScriptedPeer a("A"), b("B");
  GameHostsWith({&a, &b});
  engine::GameObject* car = PooledCar(41);
  // A car without a view has no id that other players could look up, so its show order must not be
  // sent. The count of one call per peer below confirms this.
  engine::GameObject* viewless = engine::GameObject::Create("No View");
  auto bPlayer = game().CurrentRoom()->GetPlayer(b.Actor());

  hub->EnableTrafficvehicle(car, 3, {9.3f, 0, 50});
  hub->EnableTrafficvehicle(viewless, 3, {9.3f, 0, 50});
  // With a player given, the order goes to B alone; the show order above names no one and goes to
  // every other player.
  hub->DisableTrafficvehicle(car, bPlayer);
  hub->TeleportPlayer({1.9f, 0, 40}, bPlayer);
  // A null target means no one to teleport, not everyone: B receives one call in all and A none.
  hub->TeleportPlayer({1.9f, 0, 40}, nullptr);
  harness.StepFrames(10);

  for (auto* peer : {&a, &b}) {
    auto shown = HubCalls(*peer, "EnableTrafficvehicleRPC");
    ASSERT_EQ(shown.size(), 1u) << peer->peer().Nickname();
    EXPECT_EQ(*net::ArgAs<int32_t>(shown[0].args, 0), 41);
    EXPECT_EQ(*net::ArgAs<uint8_t>(shown[0].args, 1), 3);
    EXPECT_TRUE(net::ArgAs<Vector3>(shown[0].args, 2)->Equals({9.3f, 0, 50}));
  }
  EXPECT_TRUE(HubCalls(a, "DisableTrafficvehicleRPC").empty());
  EXPECT_TRUE(HubCalls(a, "TeleportPlayerRPC").empty());
  EXPECT_EQ(HubCalls(b, "DisableTrafficvehicleRPC").size(), 1u);
  ASSERT_EQ(HubCalls(b, "TeleportPlayerRPC").size(), 1u);
}

TEST_F(NetplayHandlerTest, TheTeleportedCarFacesForwardAtTheLowSpeedAndTheJumpIsNotDriven) {
  net::ScriptedPeer master("Master"), stranger("Stranger");
  GameJoins(master, {&stranger});
  hubtest::QuietRace scene({1.9f, 0, 8050});
  LN_PlayerHandler* run = scene.run;
  // The road was laid around the camera near the end; the camera watches the car.
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::render::Camera>();
  engine::vehicle::VehicleRegistry::Instance()->RegisterCamera(camera->AddComponent<StillCamera>());
  camera->transform()->SetPosition({1.9f, 3, 8044});
  // The piece is 100 long and centred at 50, so a copy placed at z covers z to z + 100. The search
  // for road under the car relies on this.
  engine::Prefab piece{"Road", [](engine::GameObject& root) {
                         root.AddComponent<engine::render::Renderer>()->localBounds =
                             engine::Bounds({0, 0, 50}, {12, 0.2f, 100});
                       }};
  auto* road = engine::Instantiate(piece, {0, 0, 8000}, {});
  auto* roads = engine::InstantiateAs<LN_RoadPooling>(engine::Prefab{"Road Pool", [&](engine::GameObject& root) {
    auto* pool = root.AddComponent<LN_RoadPooling>();
    pool->roadAmountInPool = 3;
    pool->roadObjects.push_back({engine::Ref<engine::GameObject>(road)});
  }});
  // The copies lie at 8000, 8100 and 8200, with the car at 8050 and the camera at 8044 both on the
  // first. None of them is near the target at z 50.
  for (int i = 0; i < 3; ++i) roads->roads[static_cast<size_t>(i)]->transform()->SetPosition({0, 0, 8000 + 100.0f * i});
  run->Rigid()->SetVelocity({0, 0, 30});
  // A second at 30 m/s adds about 0.03 km, which passes the 0.02 asserted next and shows that
  // distance is being counted before the jump.
  harness.StepSeconds(1);
  ASSERT_GT(run->distance, 0.02f);

  const auto target = Vector3{5.6f, 0, 50};
  const int self = game().LocalPlayer()->ActorNumber();
  stranger.peer().SendRpcTo(kHub, "TeleportPlayerRPC", self, {target});
  harness.StepFrames(5);
  // The car has to be still near the end of the road here, or the master's order below would prove
  // nothing.
  ASSERT_GT(run->transform()->position().z, 8000) << "a teleport from a player who is not the master";

  // Taken just before the jump, so the later differences hold nothing but what the teleport and a
  // few frames of driving add.
  const float distance = run->distance;
  const float score = run->score;
  master.peer().SendRpcTo(kHub, "TeleportPlayerRPC", self, {target});
  ASSERT_TRUE(Until([&] { return run->transform()->position().z < 1000; }, 100));
  Vector3 at = run->transform()->position();
  EXPECT_NEAR(at.x, 5.6f, 1e-3f);
  EXPECT_NEAR(at.z, 50, 1.0f);
  EXPECT_GT(Vector3::Dot(run->transform()->forward(), Vector3::forward()), 0.999f);
  // The expected speed is worked out from the race's own minimum, so the check follows if that
  // minimum changes. The car arrives with this low speed instead of the 30 it had.
  EXPECT_NEAR(run->Rigid()->velocity().z, scene.race->minimumSpeed / 1.75f, 0.5f);
  bool roadUnderCar = false;
  for (auto& copy : roads->roads) {
    float z = copy->transform()->position().z;
    roadUnderCar = roadUnderCar || (z <= at.z && at.z < z + 100);
  }
  EXPECT_TRUE(roadUnderCar) << "the road was not laid where the car landed";

  // A few frames later only the driving counts: metres and a few points, not 8 km.
  harness.StepFrames(3);
  EXPECT_GE(run->distance, distance);
  // Distance is in kilometres: 0.01 leaves 10 metres for the driving, while counting the jump
  // would add about 8.
  EXPECT_LT(run->distance - distance, 0.01f);
  EXPECT_LT(run->score - score, 5.0f);
}

TEST_F(NetplayHandlerTest, TheScreensOpenNoEarlierThanTheDelayAfterTheLastTeleportOrder) {
  net::ScriptedPeer a("A");
  GameHostsWith({&a});
  engine::vehicle::VehicleRegistry::GetOrCreate();
  auto* teleport = engine::GameObject::Create("Teleport")->AddComponent<LN_MultiplayerTeleport>();
  auto* spawn = engine::GameObject::Create("Spawn")->transform();
  // Spawn point and back distance add up to the target: 8100 - 8000 = 100, the z expected in the
  // order to A.
  spawn->SetPosition({1.9f, 0, 8100});
  teleport->spawnPoints = {engine::Ref<engine::Transform>(spawn)};
  teleport->backDistance = -8000;
  // Two cars, one spawn point: both go to it, each told to its own controller.
  engine::net::NetworkPrefabPool::Add(engine::Prefab{"Peer Car", [](engine::GameObject& root) {
    test::CarPrefab().build(root);
    root.AddComponent<engine::net::NetworkView>();
  }});
  // A nonzero result is the id of the new view. The car belongs to A, so its move has to be sent
  // to A instead of being made here.
  ASSERT_NE(a.peer().InstantiateView("Peer Car", {5.6f, 0, 7990}, {}), 0);
  auto* own = engine::vehicle::VehicleApi::SpawnVexa(test::CarPrefab(), {1.9f, 0, 7980}, {}, true, true, true);
  own->gameObject()->AddComponent<engine::net::NetworkView>()->viewId = 30;
  // Both cars must be registered before the teleport starts, so that it has the peer's car to send
  // an order for.
  ASSERT_TRUE(Until([&] { return engine::vehicle::VehicleRegistry::Instance()->allVehicles().size() == 2; }));

  // At 7 ms a frame, 42 frames make 294 ms and 43 make 301, so no frame falls exactly on 300.
  harness.SetDelta(0.007f);  // frames that do not land on the delay itself
  hub->TeleportAndOpen();
  EXPECT_FLOAT_EQ(teleport->timeout, LN_MultiplayerTeleport::CoolDown);
  ASSERT_TRUE(Until([&] { return !HubCalls(a, "TeleportAndOpenRPC").empty(); }, 200));
  auto moves = HubCalls(a, "TeleportPlayerRPC");
  // There are two cars but one order: A is told about its own car, and the host's car needs no
  // call to A.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_TRUE(net::ArgAs<Vector3>(moves[0].args, 0)->Equals({1.9f, 0, 100}));
  int32_t opened = HubCalls(a, "TeleportAndOpenRPC")[0].sentServerTimestamp;
  // The subtraction is done unsigned so that it stays right when the timestamp wraps. From
  // 2147483600 to -2147483396 it still gives 300, where a signed subtraction would overflow, which
  // is undefined.
  EXPECT_GE(static_cast<int32_t>(static_cast<uint32_t>(opened) - static_cast<uint32_t>(moves[0].sentServerTimestamp)),
            300);
  EXPECT_FALSE(teleport->inProcess);
}

TEST_F(NetplayHandlerTest, ForgedFadeAndTeleportCallsCountForNothingBeforeAndAfterAMasterSwitch) {
  net::ScriptedPeer master("Master"), stranger("Stranger");
  GameJoins(master, {&stranger});
  hubtest::QuietRace scene({1.9f, 0, 7000});
  auto* teleport = engine::GameObject::Create("Teleport")->AddComponent<LN_MultiplayerTeleport>();
  engine::GameObject* car = PooledCar(41);
  const int self = game().LocalPlayer()->ActorNumber();
  auto carZ = [&] { return scene.run->transform()->position().z; };
  // Every order a client takes from the master, sent by `from`.
  auto sendAll = [&](net::ScriptedPeer& from, const char* fade) {
    from.peer().SendRpc(kHub, fade, net::RpcTarget::Others);
    from.peer().SendRpcTo(kHub, "TeleportPlayerRPC", self, {Vector3{1.9f, 0, 20}});
    from.peer().SendRpc(kHub, "EnableTrafficvehicleRPC", net::RpcTarget::Others,
                        {int32_t{41}, uint8_t{1}, Vector3{5.6f, 0, 60}});
    harness.StepFrames(10);
  };

  sendAll(stranger, "StartCloseRPC");
  EXPECT_FALSE(teleport->inProcess);
  EXPECT_GT(carZ(), 6000);
  EXPECT_FALSE(car->activeSelf());

  // A real close from the master puts the teleport in progress, so a forged opening would have
  // something to change.
  master.peer().SendRpc(kHub, "StartCloseRPC", net::RpcTarget::Others);
  ASSERT_TRUE(Until([&] { return teleport->inProcess; }, 100));

  // The old master's calls sent right after it handed over are already refused.
  ASSERT_TRUE(master.peer().SetMasterClient(master.peer().CurrentRoom()->GetPlayer(stranger.Actor())));
  sendAll(master, "TeleportAndOpenRPC");
  // Confirms that the game knows of the new master, so the unchanged state below is due to the
  // sender and not to a missing handover.
  EXPECT_TRUE(game().CurrentRoom()->GetPlayer(stranger.Actor())->IsMasterClient());
  EXPECT_TRUE(teleport->inProcess);
  EXPECT_GT(carZ(), 6000);
  EXPECT_FALSE(car->activeSelf());

  // The same calls now take effect because the stranger has become the master, which shows that
  // they were well formed when they were refused.
  sendAll(stranger, "TeleportAndOpenRPC");
  EXPECT_FALSE(teleport->inProcess);
  EXPECT_LT(carZ(), 100);
  EXPECT_TRUE(car->activeSelf());
}

TEST_F(NetplayHandlerTest, TheMastersOrdersMoveNoCarOffTheWorldAndTouchTrafficOnly) {
  net::ScriptedPeer master("Master");
  GameJoins(master);
  hubtest::QuietRace scene({1.9f, 0, 7000});
  engine::GameObject* car = PooledCar(41);
  // The player's own car and a scene object with a view are not traffic.
  auto* own = hubtest::WithView("Own Car", 42);
  own->transform()->SetPosition({1.9f, 0, 10});
  const int self = game().LocalPlayer()->ActorNumber();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The first three positions are not finite. The others are finite but far too large, so a check
  // for NaN and infinity alone would let them through; the last one tests the sideways direction.
  const Vector3 absurd[] = {{nan, 0, 50}, {0, inf, 50}, {0, 0, -inf}, {0, 0, 1e30f}, {0, 0, 4e6f}, {-3e5f, 0, 0}};
  // Teleports and show orders both carry a position from outside, so each value is tried on both.
  for (const Vector3& at : absurd) {
    master.peer().SendRpcTo(kHub, "TeleportPlayerRPC", self, {at});
    master.peer().SendRpc(kHub, "EnableTrafficvehicleRPC", net::RpcTarget::Others, {int32_t{41}, uint8_t{1}, at});
  }
  // Id 42 does belong to a view on this client, so finding the view is not enough: the hub must
  // also see that the object is traffic.
  master.peer().SendRpc(kHub, "EnableTrafficvehicleRPC", net::RpcTarget::Others,
                        {int32_t{42}, uint8_t{1}, Vector3{5.6f, 0, 60}});
  master.peer().SendRpc(kHub, "DisableTrafficvehicleRPC", net::RpcTarget::Others, {int32_t{42}});
  harness.StepFrames(10);
  EXPECT_NEAR(scene.run->transform()->position().z, 7000, 50);
  // A NaN or infinite position would carry over into the distance and stay there through each
  // later addition.
  EXPECT_TRUE(std::isfinite(scene.run->distance));
  EXPECT_FALSE(car->activeSelf());
  EXPECT_TRUE(own->gameObject()->activeSelf());
  EXPECT_TRUE(own->transform()->position().Equals({1.9f, 0, 10}));

  // Within the world both still work.
  master.peer().SendRpcTo(kHub, "TeleportPlayerRPC", self, {Vector3{1.9f, 0, 20}});
  master.peer().SendRpc(kHub, "EnableTrafficvehicleRPC", net::RpcTarget::Others,
                        {int32_t{41}, uint8_t{1}, Vector3{5.6f, 0, 60}});
  // Both orders taking effect also shows that the refused ones left the hub able to work.
  ASSERT_TRUE(Until([&] { return car->activeSelf() && scene.run->transform()->position().z < 100; }, 100));
}

TEST_F(NetplayHandlerTest, APlayerAnnouncesItsOwnCarOnly) {
  net::ScriptedPeer master("Master"), stranger("Stranger");
  GameJoins(master, {&stranger});
  hubtest::QuietRace race;
  std::vector<int> announced;
  LN_NetplayHandler::OnNetworkPlayerSpawned.AddHandler([&](int id) { announced.push_back(id); });
  // Each player has its own block of view ids, starting at its actor number times ViewsPerActor.
  // The id in the stranger's block is the one it may announce.
  const int masters = master.Actor() * net::NetworkView::ViewsPerActor + 1;
  const int strangers = stranger.Actor() * net::NetworkView::ViewsPerActor + 1;
  // None of these ids is a car of the stranger: the master's car, a low number outside the
  // stranger's block, and the hub itself.
  for (int id : {masters, 7, kHub})
    for (int i = 0; i < 3; ++i)
      stranger.peer().SendRpc(kHub, "NetworkPlayerSpawnedRPC", net::RpcTarget::Others, {int32_t{id}});
  // Sent last from the same peer, the valid call works as a marker: once it has arrived, the nine
  // before it have been handled.
  stranger.peer().SendRpc(kHub, "NetworkPlayerSpawnedRPC", net::RpcTarget::Others, {int32_t{strangers}});
  ASSERT_TRUE(Until([&] { return !announced.empty(); }));
  harness.StepFrames(5);
  EXPECT_EQ(announced, (std::vector<int>{strangers}));
}

TEST_F(NetplayHandlerTest, LeavingTheRoomInARaceDropsTheViewBeforeLoadingTheMenu) {
  engine::SceneManager::RegisterScene("Start", [](engine::Scene) {});
  engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
  // The menu is at index 1 behind another scene, so loading the wrong entry would show up by name.
  engine::SceneManager::SetBuildList({"Start", "Menu"});
  net::ScriptedPeer master("Master");
  GameJoins(master);
  // The reference turns false once the view is destroyed, which lets the handler below ask about
  // it without touching a dead object.
  engine::Ref<engine::net::NetworkView> view(hub->networkView());
  std::vector<std::string> order;
  // Records at the moment of loading whether the view still exists, which captures the order of
  // the two steps and not just their final result.
  engine::SceneManager::sceneLoaded.AddHandler([&](engine::Scene scene, engine::LoadSceneMode) {
    order.push_back(std::string(view ? "view kept, " : "view gone, ") + scene.name());
  });

  // Outside a race leaving changes nothing here.
  ASSERT_TRUE(game().LeaveRoom());
  // Leaving takes several frames, and the client must be connected and ready again before it can
  // rejoin.
  ASSERT_TRUE(Until([&] { return game().IsConnectedAndReady() && !game().InRoom(); }));
  harness.StepFrames(10);
  EXPECT_TRUE(view);
  EXPECT_TRUE(order.empty());

  // The master stayed behind, so room "R" still exists and can be joined by name again.
  ASSERT_TRUE(game().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return game().InRoom(); }));
  // With a race now present, leaving the room must end it and go back to the menu; this is the
  // difference from the first part.
  hubtest::QuietRace race;
  ASSERT_TRUE(game().LeaveRoom());
  ASSERT_TRUE(Until([&] { return !order.empty(); }, 100));
  EXPECT_EQ(order, (std::vector<std::string>{"view gone, Menu"}));
  EXPECT_EQ(LN_NetplayHandler::Instance(), hub) << "the kept hub itself stays";
}

}  // namespace
