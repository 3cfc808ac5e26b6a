/*
 * Plays the multiplayer teleport with scripted peers, from the closing of the screens to the cars'
 * return to the start of the road. The game acts as master, as a client or without a connection,
 * and its car is placed by hand on either side of the road's end. Each player reports a black
 * screen through the ClEye property; the master waits for those reports, a time limit and a
 * cool-down before it moves the cars. The tests follow this through the calls the peers receive
 * and their server timestamps.
 */
#include "race/LN_MultiplayerTeleport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "race/LN_FixFloatingOrigin.h"
#include "scenarios/HubScene.h"
#include "scenarios/TestCar.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::Vector3;
namespace net = engine::net;
using hubtest::HubCalls;

class MultiplayerTeleportTest : public nettest::NetworkTest {
 protected:
  /// The race scene's pieces the teleport works with: the kept hub, the floating origin, the
  /// controller with its black overlay and one spawn point at `spawnZ`, and the game's own car.
  void MakeScene(float zLimit = 1000, float spawnZ = 8100) {
    hubtest::MakeHub();
    test::MakeRoad(20000, 400);
    engine::vehicle::VehicleRegistry::GetOrCreate();
    engine::GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>()->zLimit = zLimit;
    auto* go = engine::GameObject::Create("Teleport");
    // Inactive while it is wired up, since the spawn points are checked once it runs.
    go->SetActive(false);
    teleport = go->AddComponent<LN_MultiplayerTeleport>();
    overlay = go->AddComponent<engine::CanvasGroup>();
    overlay->SetAlpha(0);
    teleport->canvasGroup = engine::Ref<engine::CanvasGroup>(overlay);
    auto* spawn = engine::GameObject::Create("Spawn")->transform();
    spawn->SetPosition({1.9f, 0, spawnZ});
    teleport->spawnPoints = {engine::Ref<engine::Transform>(spawn)};
    teleport->finishPrefab = std::make_shared<engine::Prefab>(engine::Prefab{"Finish", [](engine::GameObject&) {}});
    teleport->finishXOffset = 4;
    teleport->finishYOffset = 1;
    go->SetActive(true);
    // Parked at 7000, short of the road's end at 8000, so nothing triggers until a test moves it.
    ownCar = ParkedCar(engine::vehicle::VehicleApi::SpawnVexa(test::CarPrefab(), {}, {}, true, true, true)->gameObject(),
                       7000);
    ownCar->AddComponent<net::NetworkView>()->viewId = 30;
  }

  /// Holds a car still at that z in the left lane.
  static engine::GameObject* ParkedCar(engine::GameObject* car, float z) {
    // A kinematic body is not moved by forces or gravity, so the car stays exactly where a test
    // puts it.
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    MoveTo(car, z);
    return car;
  }
  static void MoveTo(engine::GameObject* car, float z) {
    car->transform()->SetPosition({1.9f, 0.5f, z});
    // Passes the new position on to the physics bodies at once instead of leaving it for a later
    // step.
    engine::Physics::SyncTransforms();
  }

  static void ReportBlack(net::ScriptedPeer& peer) {
    // Sets the property on the peer's own player, which is how a real game announces that its
    // screen is black.
    peer.peer().SetPlayerProperties(*peer.peer().LocalPlayer(), {{"ClEye", true}});
  }
  // Empty means the property was never set, which is different from a reported false.
  std::optional<bool> OwnEye() { return game().LocalPlayer()->CustomProperties().GetBool("ClEye"); }
  static int32_t MsBetween(const net::ScriptedPeer::Call& earlier, const net::ScriptedPeer::Call& later) {
    // Unsigned subtraction stays correct when the server clock wraps: from 2147483647 to
    // -2147483648 gives 1 ms, where a signed subtraction would overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(later.sentServerTimestamp) -
                                static_cast<uint32_t>(earlier.sentServerTimestamp));
  }

  LN_MultiplayerTeleport* teleport = nullptr;
  engine::CanvasGroup* overlay = nullptr;
  engine::GameObject* ownCar = nullptr;
};

TEST_F(MultiplayerTeleportTest, ThePointsGoBackByWholeChunksAndTheFinishStandsAtTheEnd) {
  struct Case {
    float zLimit, backDistance;
  };
  // The way back is a whole number of floating-origin chunks. With a limit of 2200, three chunks
  // make 6600 and a fourth would go past the spawn point at 8100; with 3000, two make 6000.
  for (Case c : {Case{1000, -8000}, Case{3000, -6000}, Case{2200, -6600}}) {
    Restart();
    ConnectGame();
    MakeScene(c.zLimit);
    harness.Step();
    EXPECT_FLOAT_EQ(teleport->backDistance, c.backDistance) << c.zLimit;
    ASSERT_TRUE(teleport->finishSpawned);
    EXPECT_TRUE(teleport->finishSpawned->transform()->position().Equals({4, 1, 8000}));
  }

  Restart();
  ConnectGame();
  MakeScene();
  teleport->gameObject()->SetActive(false);
  // One empty entry next to a valid one is enough to refuse the whole list, and then no finish is
  // spawned.
  teleport->spawnPoints.emplace_back();
  teleport->gameObject()->SetActive(true);
  harness.Step();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Spawn Points cannot be null or empty."));
  EXPECT_FALSE(teleport->finishSpawned);
}

TEST_F(MultiplayerTeleportTest, OfflineAndOutsideTheServiceTheOverlayStaysClear) {
  // The first round has no connection at all, the second uses offline mode; neither may start a
  // teleport.
  for (bool offline : {false, true}) {
    Restart();
    if (offline) net::NetworkClient::SetOfflineMode(true);
    MakeScene();
    MoveTo(ownCar, 9000);
    harness.StepSeconds(2);
    EXPECT_FALSE(teleport->inProcess) << offline;
    EXPECT_FLOAT_EQ(overlay->alpha(), 0) << offline;
    EXPECT_FALSE(OwnEye().has_value()) << offline;
  }
}

// The master alone watches for the road's end: a client past it goes on until the master calls.
TEST_F(MultiplayerTeleportTest, AClientPastTheEndWaitsForTheMaster) {
  net::ScriptedPeer master("Master");
  // The scripted peer holds the room and the game joins it, which makes the game an ordinary
  // client.
  GameJoins(master);
  MakeScene();
  MoveTo(ownCar, 9000);
  harness.StepSeconds(2);
  EXPECT_FALSE(teleport->inProcess);
  EXPECT_FLOAT_EQ(overlay->alpha(), 0);
  // Passes for an unset property as well as for false; what matters is that no black screen was
  // reported.
  EXPECT_NE(OwnEye(), true);
}

TEST_F(MultiplayerTeleportTest, AStalledPlayerMakesEveryScreenGiveUpAndTheCoolDownHoldsTheNextTeleport) {
  net::ScriptedPeer a("A"), stalled("Stalled");
  GameHostsWith({&a, &stalled});
  MakeScene();
  // The pool needs this prefab before the peer creates its car, so that the game can build its own
  // copy.
  engine::net::NetworkPrefabPool::Add(engine::Prefab{"Peer Car", [](engine::GameObject& root) {
    test::CarPrefab().build(root);
    root.AddComponent<net::NetworkView>();
  }});
  ASSERT_NE(a.peer().InstantiateView("Peer Car", {5.6f, 0.5f, 6000}, {}), 0);
  ASSERT_TRUE(Until([&] { return engine::vehicle::VehicleRegistry::Instance()->allVehicles().size() == 2; }));

  // Exactly at the end of the road nothing happens; a little beyond, every screen closes.
  MoveTo(ownCar, 8000);
  // The comparison is strict: at exactly 8000 a full second passes with no call, while 8000.5 is
  // enough to start.
  harness.StepSeconds(1);
  EXPECT_TRUE(HubCalls(a, "StartCloseRPC").empty());
  MoveTo(ownCar, 8000.5f);
  ASSERT_TRUE(Until([&] { return HubCalls(a, "StartCloseRPC").size() == 1; }, 30));
  EXPECT_TRUE(HubCalls(stalled, "StartCloseRPC").size() == 1);
  ASSERT_TRUE(Until([&] { return OwnEye() == true; }, 90)) << "black after a second of fading";
  EXPECT_NEAR(overlay->alpha(), 1, 1e-6f);
  ReportBlack(a);
  // Back before the end of the road, so that the car does not set off another round as soon as
  // this one is over.
  MoveTo(ownCar, 7000);

  // The stalled player never reports: after 10 s every screen opens, and the master sends the
  // cars back on its own, with no order to open.
  harness.StepSeconds(8.5f);
  EXPECT_TRUE(HubCalls(a, "TeleportPlayerRPC").empty());
  ASSERT_TRUE(Until([&] { return !teleport->inProcess; }, 120));
  auto moved = HubCalls(a, "TeleportPlayerRPC");
  ASSERT_EQ(moved.size(), 1u);
  // The spawn point at 8100 less the 8000 of the way back gives 100.
  EXPECT_TRUE(net::ArgAs<Vector3>(moved[0].args, 0)->Equals({1.9f, 0, 100}));
  EXPECT_TRUE(HubCalls(a, "TeleportAndOpenRPC").empty());
  // Measured from the order to close, not from the moment the master's own screen turned black.
  EXPECT_NEAR(MsBetween(HubCalls(a, "StartCloseRPC")[0], moved[0]), 10000, 100);

  // A second trigger at once: everyone reports black this time, and the cool-down alone holds
  // the teleport back.
  MoveTo(ownCar, 8001);
  ASSERT_TRUE(Until([&] { return HubCalls(a, "StartCloseRPC").size() == 2; }, 30));
  // Peer A's property still stands at true from the first round, as the test never sets it back,
  // so this one report completes the set.
  ReportBlack(stalled);
  MoveTo(ownCar, 7000);
  harness.StepSeconds(4);
  // The screen stays black for as long as the cool-down lasts, with everyone ready and the count
  // of teleports still at one.
  EXPECT_TRUE(teleport->IsBlackScreen());
  EXPECT_EQ(HubCalls(a, "TeleportPlayerRPC").size(), 1u);
  ASSERT_TRUE(Until([&] { return HubCalls(a, "TeleportAndOpenRPC").size() == 1; }, 300));
  moved = HubCalls(a, "TeleportPlayerRPC");
  ASSERT_EQ(moved.size(), 2u);
  // Checked from below only, with a small allowance for timing: the second teleport may come
  // later, but not sooner.
  EXPECT_GE(MsBetween(moved[0], moved[1]), 5900);
  EXPECT_EQ(OwnEye(), false) << "the eye opens with the first frame of the fade-out";
  EXPECT_GT(overlay->alpha(), 0.9f);
}

}  // namespace
