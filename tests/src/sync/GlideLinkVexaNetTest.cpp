/*
 * Runs the vehicle state sync between the local game and scripted players over an in-process link.
 * Cars are published or instantiated from prefabs, and the tests wait for the view to appear
 * before touching its components. Motion reaches a copy as byte states in the stream, while
 * teleports, buffer clears and protection restarts come as calls that count when the car's
 * controller sends them. A change of owner hands the buffered motion to the body and empties the
 * buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GlideLinkCar.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/InProcessTransport.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "support/NetworkTestSupport.h"
#include "sync/GlideLinkVexa.h"
#include "sync/RespawnCollision.h"

namespace {

using engine::Vector3;
namespace net = engine::net;

engine::Prefab GlideCarPrefab() {
  return {"GlideCar", [](engine::GameObject& root) {
            auto* view = root.AddComponent<net::NetworkView>();
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetIsKinematic(true);
            // The car's data makes its view observe the component.
            view->observed.emplace_back(root.AddComponent<GlideLinkVexa>());
          }};
}

class GlideLinkVexaNetTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    net::NetworkPrefabPool::Add(GlideCarPrefab());
  }
};

TEST_F(GlideLinkVexaNetTest, OwnersAnnounceTheirPoseToEveryPlayerWhoEnters) {
  // This player is not among those the game hosts with, so it joins after the car exists and can
  // learn its pose from the announcement.
  net::ScriptedPeer late("Late");
  GameHostsWith({});
  auto* car = net::NetworkClient::Instantiate("GlideCar", {5, 0.5f, 50}, engine::Quaternion::identity());
  ASSERT_TRUE(car);
  int id = car->GetComponent<net::NetworkView>()->ViewID();
  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] {
    for (const auto& call : late.calls())
      if (call.viewId == id && call.method == "RpcTeleport") return true;
    return false;
  }));
  // Every teleport call received so far must carry the spawn position and four arguments, not just
  // the one that ended the wait.
  for (const auto& call : late.calls()) {
    if (call.method != "RpcTeleport") continue;
    const auto* position = net::ArgAs<Vector3>(call.args, 0);
    ASSERT_TRUE(position);
    EXPECT_TRUE(position->Equals({5, 0.5f, 50}));
    EXPECT_EQ(call.args.size(), 4u);
  }
}

// A driver's states cross a link with 100 ms latency, 20 ms jitter and 5 % loss; the copy
// replays them behind the owner's clock and stays on the driver's path.
TEST_F(GlideLinkVexaNetTest, ACopyReplaysTheOwnersStatesOverALossyLink) {
  service().SetTransport(std::make_unique<net::InProcessTransport>(net::LinkConditions{100, 20, 0.05f, 0, 3}));
  net::ScriptedPeer driver("Driver");
  GameHostsWith({&driver});
  // The driver's car lives in this process, off the network (its clock runs with the frames), and
  // writes the bytes it would send.
  auto owner = std::make_shared<test::GlideLinkCar>("DriverCar");
  // Negative until the first publish, which makes the path begin at t = 0 whatever the server time
  // is. It is shared because the test body needs the same origin to work out where the copy should
  // be.
  auto start = std::make_shared<double>(-1);
  auto path = [](double t) { return Vector3(static_cast<float>(2 * std::sin(t)), 0.5f, static_cast<float>(20 * t)); };
  int id = driver.PublishCar("GlideCar", [owner, start, path](double serverTime) -> net::NetworkArgs {
    if (*start < 0) *start = serverTime;
    double t = serverTime - *start;
    owner->object->transform()->SetPosition(path(t));
    // The derivative of the path, so the velocity sent agrees with the positions: 2 cos t across
    // and 20 m/s ahead.
    owner->body->SetVelocity({static_cast<float>(2 * std::cos(t)), 0, 20});
    std::vector<uint8_t> bytes;
    // A tick with nothing to write sends a lone false, so the receiver gets no byte array to read.
    if (!owner->sync->WriteTick(bytes)) return {false};
    return {true, bytes};
  });
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(id) != nullptr; }));
  auto* copy = net::NetworkView::Find(id)->transform();

  float worst = 0;
  harness.SetDelta(0.02f);
  for (int frame = 0; frame < 400; ++frame) {
    harness.Step();
    // The first 2 s (100 frames of 0.02 s) are left out while the copy fills its buffer and
    // settles its clock estimate.
    if (frame < 100) continue;
    // The copy shows the owner 0.12 s back on a clock estimated from arrivals, which come
    // through the service: two legs of 100 to 120 ms.
    double shown = net::NetworkClient::ServerTime() - *start - 0.12 - 0.22;
    worst = std::max(worst, Vector3::Distance(copy->position(), path(shown)));
  }
  // Without a lost packet the run would say nothing about loss.
  EXPECT_GT(static_cast<net::InProcessTransport&>(service().transport()).Lost(), 0);
  // At 20 m/s, 1.5 m equals 75 ms of timing error along the path.
  EXPECT_LT(worst, 1.5f);
}

TEST_F(GlideLinkVexaNetTest, CallsCountOnlyFromTheCarsController) {
  net::NetworkPrefabPool::Add({"ProtectedCar", [](engine::GameObject& root) {
                                 auto* view = root.AddComponent<net::NetworkView>();
                                 auto* body = root.AddComponent<engine::Rigidbody>();
                                 body->SetUseGravity(false);
                                 view->observed.emplace_back(root.AddComponent<GlideLinkVexa>());
                                 root.AddComponent<RespawnCollision>()->_rb = engine::Ref<engine::Rigidbody>(body);
                               }});
  net::ScriptedPeer driver("Driver"), stranger("Stranger");
  GameHostsWith({&driver, &stranger});
  // The driver streams no states, so stateCount can change here through calls alone.
  int id = driver.PublishCar("ProtectedCar", [](double) { return net::NetworkArgs{false}; });
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(id) != nullptr; }));
  auto* sync = net::NetworkView::Find(id)->GetComponent<GlideLinkVexa>();
  auto* protection = net::NetworkView::Find(id)->GetComponent<RespawnCollision>();

  const net::NetworkArgs teleport{Vector3(1, 0.5f, 30), Vector3(0, 90, 0), Vector3(1, 1, 1), 4.0f};
  stranger.peer().SendRpc(id, "RpcTeleport", net::RpcTarget::Others, teleport);
  // Twenty frames give the stranger's call time to arrive, so an unchanged count means it was
  // refused and not merely late.
  harness.StepFrames(20);
  EXPECT_EQ(sync->stateCount, 0);
  driver.peer().SendRpc(id, "RpcTeleport", net::RpcTarget::Others, teleport);
  ASSERT_TRUE(Until([&] { return sync->stateCount == 1; }, 60));
  // The teleport restarted the copy's respawn protection on this client.
  float protectedAt = protection->lastTime;
  EXPECT_NEAR(protectedAt, engine::Time::time(), 0.1f);

  // Moves the clock well past protectedAt; a restart caused by the stranger's calls would then
  // show as a different lastTime.
  harness.StepSeconds(1);
  stranger.peer().SendRpc(id, "RpcClearBuffer", net::RpcTarget::Others);
  stranger.peer().SendRpc(id, "SetState", net::RpcTarget::Others);
  harness.StepFrames(20);
  EXPECT_EQ(sync->stateCount, 1);
  EXPECT_EQ(protection->lastTime, protectedAt);
  driver.peer().SendRpc(id, "RpcClearBuffer", net::RpcTarget::Others);
  driver.peer().SendRpc(id, "SetState", net::RpcTarget::Others);
  // Both effects are awaited together: the buffer is emptied and the protection time moves
  // forward.
  ASSERT_TRUE(Until([&] { return sync->stateCount == 0 && protection->lastTime > protectedAt; }, 60));
}

TEST_F(GlideLinkVexaNetTest, ANewLocalOwnerTakesTheNewestMotionAndClearsEveryBuffer) {
  net::ScriptedPeer driver("Driver");
  GameHostsWith({&driver});
  int id = driver.PublishCar("GlideCar", [](double) { return net::NetworkArgs{false}; });
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(id) != nullptr; }));
  auto* view = net::NetworkView::Find(id);
  auto* sync = view->GetComponent<GlideLinkVexa>();
  auto* body = view->GetComponent<engine::Rigidbody>();
  // The prefab makes the body kinematic, but this test needs one that carries velocity after the
  // handover.
  body->SetIsKinematic(false);
  sync->isSmoothingAuthorityChanges = true;
  driver.peer().SendRpc(id, "RpcTeleport", net::RpcTarget::Others,
                        {Vector3(0, 0.5f, 10), Vector3(0, 0, 0), Vector3(1, 1, 1), 2.0f});
  ASSERT_TRUE(Until([&] { return sync->stateCount == 1; }, 60));
  // The teleport call passes no velocity, so the motion is written straight into the one buffered
  // state. The new owner must pick up these values.
  sync->stateBuffer[0]->velocity = {0, 0, 12};
  sync->stateBuffer[0]->angularVelocity = {0, 90, 0};

  ASSERT_TRUE(driver.peer().TransferOwnership(id, net::NetworkClient::LocalPlayer()->ActorNumber()));
  // The handover is complete when the view is local and the buffer is empty; checking the body
  // earlier could catch it before the motion is applied.
  ASSERT_TRUE(Until([&] { return view->IsMine() && sync->stateCount == 0; }, 120));
  EXPECT_EQ(sync->ownerChangeIndicator, 2);
  EXPECT_TRUE(body->velocity().Equals({0, 0, 12}));
  // States carry degrees per second; the body turns in radians.
  EXPECT_NEAR(body->angularVelocity().y, 3.14159265f / 2, 1e-4f);
}

}  // namespace
