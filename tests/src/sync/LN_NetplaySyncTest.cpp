/*
 * Feeds hand-made ticks to the sync of a remote car and checks what the car does with them.
 * Reading a tick stores its values and arrival time; the next harness step then moves the car and
 * sets its gearbox and controller. Ticks are plain value lists, so a test can spoil one entry and
 * see that the whole tick is refused.
 */
#include "sync/LN_NetplaySync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace net = engine::net;

// The 24 values of one tick, as an owner at `position` moving at `velocity` writes them.
net::NetworkArgs Tick(Vector3 position, Vector3 velocity, int direction = 1, bool focused = true) {
  // Place and type both count. Index 7 is the gear and must be an int32_t, 20 to 22 are position,
  // rotation and velocity, and 23 is the focus flag.
  return {0.5f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 3000.0f, int32_t{2}, false, false, true, int32_t{direction}, false,
          10.0f, 10.0f, true, false, false, true, false, position, Quaternion::identity(), velocity, focused};
}

// A remote car with the template stream: the game's client is connected, the car has no view of
// its own, so it is nobody's here and follows what it reads.
class LN_NetplaySyncTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    ConnectGame();
    object = engine::GameObject::Create("Car");
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(1350);
    controller = object->AddComponent<engine::vehicle::VehicleController>();
    gearbox = object->AddComponent<engine::vehicle::VehicleGearbox>();
    sync = object->AddComponent<LN_NetplaySync>();
    harness.SetDelta(0.02f);
  }

  void Read(const net::NetworkArgs& values) {
    net::NetworkStream stream(values);
    sync->OnNetworkSerialize(stream, {});
  }

  engine::GameObject* object = nullptr;
  engine::vehicle::VehicleController* controller = nullptr;
  engine::vehicle::VehicleGearbox* gearbox = nullptr;
  LN_NetplaySync* sync = nullptr;
};

TEST_F(LN_NetplaySyncTest, ApproachesFromUnderFifteenMetresAndIsPlacedFromThere) {
  const struct {
    float distance, after;
  } cases[] = {{14.9f, 14.9f * 0.9f}, {15.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // Placed anew for each case, because the same car is used and the step before has moved it.
    object->transform()->SetPosition({0, 0, -c.distance});
    Read(Tick({0, 0, 0}, {}));
    harness.Step();
    // One step covers a tenth of the way: from 14.9 m, 13.41 m remain. At exactly 15 m the car is
    // put on the target and nothing remains.
    EXPECT_NEAR(object->transform()->position().z, -c.after, 1e-3f);
  }
  EXPECT_EQ(gearbox->currentGear, 2);
  EXPECT_NEAR(sync->engineRPM, 3000, 1e-3f);
}

TEST_F(LN_NetplaySyncTest, PredictionFollowsFocusAndStopsAfterOneSecond) {
  Read(Tick({0, 0, 100}, {0, 0, 20}));
  float arrived = sync->updateTime;
  // 100 + 20 x 0.5 = 110; after 30 s the lead is held at one second, 100 + 20 x 1 = 120.
  EXPECT_NEAR(sync->PredictedPosition(arrived + 0.5f).z, 110, 1e-3f);
  // A stalled stream: the copy heads for at most one second ahead of the last values.
  EXPECT_NEAR(sync->PredictedPosition(arrived + 30).z, 120, 1e-3f);
  Read(Tick({0, 0, 100}, {0, 0, 20}, 1, false));
  // The sender was not focused, so its velocity is left out and the position stays at 100.
  EXPECT_NEAR(sync->PredictedPosition(sync->updateTime + 0.5f).z, 100, 1e-3f);
}

TEST_F(LN_NetplaySyncTest, AnyDirectionButOneEngagesReverse) {
  object->transform()->SetPosition({0, 0, 0});
  Read(Tick({0, 0, 0}, {}, -1));
  harness.Step();
  EXPECT_EQ(gearbox->gearState, engine::vehicle::VehicleGearbox::GearState::InReverseGear);
  EXPECT_EQ(controller->direction, -1);
}

TEST_F(LN_NetplaySyncTest, ATickWithAMistypedOrNonFiniteValueChangesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::size_t index;
    net::NetworkValue value;
  } broken[] = {
      {"the gear as a float", 7, 2.0f},
      {"a NaN throttle", 0, nan},
      {"an infinite engine speed", 6, inf},
      {"a NaN differential output", 13, nan},
      {"a NaN position", 20, Vector3(nan, 0, 50)},
      {"a NaN rotation", 21, Quaternion(0, nan, 0, 1)},
      {"an infinite velocity", 22, Vector3(0, 0, inf)},
  };
  for (const auto& b : broken) {
    // Each broken tick aims at z = 50, a place the car was not given before, so accepting any of
    // its other values would show in correctPlayerPos.
    net::NetworkArgs values = Tick({0, 0, 50}, {});
    values[b.index] = b.value;
    Read(values);
    EXPECT_FALSE(sync->correctPlayerPos.Equals({0, 0, 50})) << b.name;
    EXPECT_TRUE(std::isfinite(sync->gasInput) && std::isfinite(sync->engineRPM) &&
                std::isfinite(sync->differentialOutputLeft) && std::isfinite(sync->currentVelocity.z) &&
                std::isfinite(sync->correctPlayerRot.y))
        << b.name;
  }
  net::NetworkArgs values = Tick({0, 0, 50}, {});
  // The first 20 values end just before the position, so this tick is too short and gets dropped
  // with a log entry.
  Read(net::NetworkArgs(values.begin(), values.begin() + 20));
  EXPECT_TRUE(log().Contains("[LN_NetplaySync] Dropped a car stream"));
}

}  // namespace
