#include "sync/CarNetplaySync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/net/InProcessTransport.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleLights.h"
#include "support/NetworkTestSupport.h"
#include "sync/ByteWriter.h"
#include "sync/QuaternionSyncItem.h"
#include "sync/RigidbodyNetplaySync.h"
#include "sync/TrafficCarPacket.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace net = engine::net;

constexpr float kSpeed = 25;
constexpr float kLaneWidth = 3.7f;

// Straight, one smooth lane change to the right between 3 s and 6 s, straight again.
BodyState LaneChangeAt(double t) {
  const double pi = 3.141592653589793;
  double u = std::clamp((t - 3) / 3, 0.0, 1.0);
  double changing = t > 3 && t < 6 ? 1.0 : 0.0;
  double x = kLaneWidth * (1 - std::cos(pi * u)) / 2;
  double vx = changing * kLaneWidth * pi / 6 * std::sin(pi * u);
  double ax = changing * kLaneWidth * pi * pi / 18 * std::cos(pi * u);
  double heading = std::atan2(vx, kSpeed);
  double yawRate = kSpeed * ax / (kSpeed * kSpeed + vx * vx);
  return {{static_cast<float>(x), 0.5f, static_cast<float>(kSpeed * t)},
          Quaternion::Euler(0, static_cast<float>(heading * 57.29577951308232), 0),
          {static_cast<float>(vx), 0, kSpeed},
          {0, static_cast<float>(yawRate), 0}};
}

// A player car as the room builds it for another player: view, controller, lights, gearbox,
// input component, a gravity-free body of a car's mass and the sync component on top.
engine::Prefab RemoteCarPrefab() {
  return {"RemoteCar", [](engine::GameObject& root) {
            root.AddComponent<net::NetworkView>();
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetMass(1350);
            auto* controller = root.AddComponent<engine::vehicle::VehicleController>();
            root.AddComponent<engine::vehicle::VehicleLights>();
            root.AddComponent<engine::vehicle::VehicleGearbox>();
            root.AddComponent<engine::vehicle::VehicleInputComponent>();
            auto* sync = root.AddComponent<CarNetplaySync>();
            sync->carController = engine::Ref<engine::vehicle::VehicleController>(controller);
            sync->rb = engine::Ref<engine::Rigidbody>(body);
          }};
}

// A networked traffic car: view, a gravity-free body and its sync component.
engine::Prefab RemoteTrafficPrefab() {
  return {"RemoteTraffic", [](engine::GameObject& root) {
            root.AddComponent<net::NetworkView>();
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            root.AddComponent<RigidbodyNetplaySync>()->rb = engine::Ref<engine::Rigidbody>(body);
          }};
}

class CarNetplaySyncTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    net::NetworkPrefabPool::Add(RemoteCarPrefab());
    net::NetworkPrefabPool::Add(RemoteTrafficPrefab());
  }

  CarNetplaySync* CopyOf(int viewId) {
    auto* view = net::NetworkView::Find(viewId);
    return view ? view->GetComponent<CarNetplaySync>() : nullptr;
  }
};

TEST_F(CarNetplaySyncTest, CopyFollowsALaneChangeOverALossyJitteryLink) {
  service().SetTransport(std::make_unique<net::InProcessTransport>(net::LinkConditions{100, 20, 0.05f, 0, 11}));
  net::ScriptedPeer driver("Driver");
  GameHostsWith({&driver});

  // The driver's own client writes the car-state packet from the path at its server time.
  struct Owner {
    PlayerCarPacket packet{true, true};
    std::vector<uint8_t> buffer;
    double start = -1;
  };
  auto owner = std::make_shared<Owner>();
  int viewId = driver.PublishCar("RemoteCar", [owner](double serverTime) -> net::NetworkArgs {
    if (owner->start < 0) owner->start = serverTime;
    owner->packet.current.body = LaneChangeAt(serverTime - owner->start);
    owner->packet.current.gas = 0.7f;
    owner->buffer.clear();
    ByteWriter writer(owner->buffer);
    if (!owner->packet.Send(writer)) return {};
    return {owner->buffer};
  });
  ASSERT_NE(viewId, 0);
  ASSERT_TRUE(Until([&] { return CopyOf(viewId) != nullptr; }));
  CarNetplaySync* copy = CopyOf(viewId);
  // The copy starts where the path starts, as the room would spawn it.
  copy->rb->SetPosition(LaneChangeAt(0).position);

  float worstDistance = 0, worstAngle = 0;
  harness.SetDelta(0.02f);
  for (int frame = 0; frame < 450; ++frame) {
    harness.Step();
    if (owner->start < 0 || frame < 100) continue;
    BodyState truth = LaneChangeAt(net::NetworkClient::ServerTime() - owner->start);
    worstDistance = std::max(worstDistance, Vector3::Distance(truth.position, copy->rb->position()));
    worstAngle = std::max(worstAngle, QuaternionSyncItem::AngleBetween(truth.rotation, copy->rb->rotation()));
  }
  EXPECT_GT(static_cast<net::InProcessTransport&>(service().transport()).Lost(), 0);
  // Inside one stuck unit (1 m, 10 degrees) the copy has no reason to snap, and it did not need to.
  EXPECT_LT(worstDistance, 1.0f);
  EXPECT_LT(worstAngle, 10.0f);
  EXPECT_EQ(copy->gasInput.value, 178);  // 0.7 x 255 = 178.5, halves to even
}

// Reads one packet as a newcomer's copy would: the carried forward speed, none when the packet has no velocity.
using SpeedReader = std::function<std::optional<float>(ByteReader&)>;

template <typename Packet>
SpeedReader ReadsSpeedAs() {
  auto packet = std::make_shared<Packet>(true, true);
  return [packet](ByteReader& reader) -> std::optional<float> {
    EXPECT_TRUE(packet->Receive(reader));
    if constexpr (std::is_same_v<Packet, PlayerCarPacket>) {
      if ((packet->received.mask >> *packet->VelocityBit() & 1) != 0) return packet->received.body.velocity.z;
    } else {
      if ((packet->receivedMask >> *packet->VelocityBit() & 1) != 0) return packet->received.velocity.z;
    }
    return std::nullopt;
  };
}

TEST_F(CarNetplaySyncTest, APlayerWhoJoinsLateGetsASteadySpeedWithinItsFirstTicks) {
  struct Case {
    const char* prefab;
    SpeedReader speed;
  };
  GameHostsWith({});
  harness.SetDelta(0.02f);
  for (Case c : {Case{"RemoteCar", ReadsSpeedAs<PlayerCarPacket>()}, Case{"RemoteTraffic", ReadsSpeedAs<TrafficCarPacket>()}}) {
    SCOPED_TRACE(c.prefab);
    auto* car = net::NetworkClient::Instantiate(c.prefab, {0, 0.5f, 0}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<engine::Rigidbody>();
    auto cruiseFor = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        body->SetVelocity({0, 0, 30});
        harness.Step();
      }
    };
    // Well past the first packets, well before the 70th tick's full one.
    cruiseFor(100);

    net::ScriptedPeer late("Late");
    Connect(late);
    ASSERT_TRUE(late.peer().JoinRoom("R"));
    ASSERT_TRUE(Until([&] { return late.peer().InRoom(); }));
    cruiseFor(10);  // a few ticks: the one already on its way when the owner heard of the join, then the next

    const int viewId = car->GetComponent<net::NetworkView>()->ViewID();
    ASSERT_TRUE(late.streams().contains(viewId));
    std::optional<float> speed;
    ByteReader reader;
    for (const net::NetworkArgs& tick : late.streams().at(viewId)) {
      const auto* bytes = net::ArgAs<std::vector<uint8_t>>(tick, 0);
      ASSERT_NE(bytes, nullptr);
      reader.Reset(*bytes);
      if (auto carried = c.speed(reader)) speed = carried;
    }
    ASSERT_TRUE(speed.has_value());
    EXPECT_NEAR(*speed, 30, 0.05f);
    late.peer().LeaveRoom();
    ASSERT_TRUE(Until([&] { return game().CurrentRoom()->PlayerCount() == 1; }));
  }
}

TEST_F(CarNetplaySyncTest, TeleportCallsReachOnlyTheirOwnComponentFromTheController) {
  net::ScriptedPeer driver("Driver"), stranger("Stranger");
  GameHostsWith({&driver, &stranger});
  int carId = driver.PublishCar("RemoteCar", [](double) { return net::NetworkArgs{}; });
  int trafficId = driver.PublishCar("RemoteTraffic", [](double) { return net::NetworkArgs{}; });
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(carId) && net::NetworkView::Find(trafficId); }));
  auto* car = net::NetworkView::Find(carId)->transform();
  auto* traffic = net::NetworkView::Find(trafficId)->transform();

  const Vector3 target(40, 0.5f, 400);
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  // The traffic car's two-argument form means nothing to a player car, and the reverse.
  driver.peer().SendRpc(carId, "TeleportCar_RPC", net::RpcTarget::Others, {target, turned});
  driver.peer().SendRpc(trafficId, "TeleportCar_RPC", net::RpcTarget::Others, {target, turned, Vector3(0, 0, 5)});
  // Only the car's controller may move it.
  stranger.peer().SendRpc(carId, "TeleportCar_RPC", net::RpcTarget::Others, {target, turned, Vector3(0, 0, 5)});
  // Nor with numbers that are not numbers: the copy would keep a NaN body for good.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const net::NetworkArgs broken[] = {
      {Vector3(nan, 0.5f, 400), turned, Vector3(0, 0, 5)},
      {target, Quaternion(nan, 0, 0, 1), Vector3(0, 0, 5)},
      {target, turned, Vector3(0, 0, inf)},
  };
  for (const auto& args : broken) {
    driver.peer().SendRpc(carId, "TeleportCar_RPC", net::RpcTarget::Others, args);
    // The traffic car's form has no speed.
    if (std::get<Vector3>(args[2]).z != inf)
      driver.peer().SendRpc(trafficId, "TeleportCar_RPC", net::RpcTarget::Others,
                            net::NetworkArgs(args.begin(), args.begin() + 2));
  }
  harness.StepFrames(30);
  EXPECT_FALSE(car->position().Equals(target));
  EXPECT_FALSE(traffic->position().Equals(target));
  auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  for (auto* t : {car, traffic}) {
    EXPECT_TRUE(finite(t->position()));
    EXPECT_TRUE(std::isfinite(t->rotation().x));
  }
  EXPECT_TRUE(finite(CopyOf(carId)->networkVelocity));

  driver.peer().SendRpc(carId, "TeleportCar_RPC", net::RpcTarget::Others, {target, turned, Vector3(0, 0, 5)});
  driver.peer().SendRpc(trafficId, "TeleportCar_RPC", net::RpcTarget::Others, {target, turned});
  ASSERT_TRUE(Until([&] { return car->position().Equals(target) && traffic->position().Equals(target); }, 60));
  CarNetplaySync* copy = CopyOf(carId);
  EXPECT_EQ(copy->follower.snapshotCount, 1);
  EXPECT_TRUE(copy->networkVelocity.Equals({0, 0, 5}));
}

TEST(CarNetplaySyncGearTest, ReceivedGearIsCappedByTheGearboxAndSetsTheGearInput) {
  const struct {
    uint8_t packed;
    int ratios, gear, state, input;
  } cases[] = {{0x0F, 5, 3, 3, 1}, {0xFE, 5, 4, 2, 0}, {0x01, 5, 0, 1, 1}, {0x03, 0, 0, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    auto g = CarNetplaySync::UnpackGear(c.packed, c.ratios);
    EXPECT_EQ(g.currentGear, c.gear);
    EXPECT_EQ(g.state, c.state);
    EXPECT_EQ(g.gearInput, c.input);
  }
}

}  // namespace
