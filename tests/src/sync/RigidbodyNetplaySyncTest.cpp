/*
 * Feeds a copy of a traffic car with packets from a master and checks what reaches its rigidbody.
 * On receipt the copy stores the pose and velocities as targets; large errors are applied at once,
 * and Smooth closes smaller ones step by step. Whether the body is kinematic decides how fast it
 * turns and whether it takes the received velocities. Packets that cannot be used are dropped
 * whole.
 */
#include "sync/RigidbodyNetplaySync.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"
#include "sync/ByteWriter.h"
#include "sync/QuaternionSyncItem.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace net = engine::net;

class RigidbodyNetplaySyncTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* object = engine::GameObject::Create("Traffic");
    body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    copy = object->AddComponent<RigidbodyNetplaySync>();
    copy->rb = engine::Ref<engine::Rigidbody>(body);
    harness.Step();  // Start: the item list
  }

  // The master's packet for a car at this pose and velocity, read by the copy.
  void Receive(Vector3 position, Quaternion rotation, Vector3 velocity) {
    master.current = {position, rotation, velocity, {}};
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    // The master is kept between calls and sends only what has changed, so a repeat of the same
    // pose and velocity could fail here.
    ASSERT_TRUE(master.Send(writer));
    net::NetworkStream stream(net::NetworkArgs{bytes});
    copy->OnNetworkSerialize(stream, {});
  }

  TrafficCarPacket master{true, true};
  engine::Rigidbody* body = nullptr;
  RigidbodyNetplaySync* copy = nullptr;
};

TEST_F(RigidbodyNetplaySyncTest, CopiesJumpOnlyBeyondTheSpeedScaledDistance) {
  // The same 10 m error jumps at 4 m/s but not at 7 m/s, and 8 m does not jump at 4 m/s: the limit
  // grows with speed.
  const struct {
    float offset, speed;
    bool jumps;
  } cases[] = {{10, 4, true}, {8, 4, false}, {10, 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // Body and transform both go back to the origin, as the case before may have moved them.
    body->SetPosition({0, 0, 0});
    copy->transform()->SetPosition({0, 0, 0});
    Receive({0, 0, c.offset}, Quaternion::identity(), {0, 0, c.speed});
    EXPECT_EQ(body->position().Equals({0, 0, c.offset}), c.jumps);
    // Velocities apply at once to a dynamic body.
    EXPECT_TRUE(body->velocity().Equals({0, 0, c.speed}));
  }
}

TEST_F(RigidbodyNetplaySyncTest, RotationsFarOffApplyAtReceiptOthersAreSmoothed) {
  Receive({}, Quaternion::Euler(0, 90, 0), {});
  EXPECT_LT(QuaternionSyncItem::AngleBetween(body->rotation(), Quaternion::Euler(0, 90, 0)), 0.5f);
  // Undoes the 90 degree jump, so that the next packet is 70 degrees away and falls under
  // smoothing.
  body->SetRotation(Quaternion::identity());
  copy->transform()->SetRotation(Quaternion::identity());
  Receive({}, Quaternion::Euler(0, 70, 0), {});
  EXPECT_NEAR(QuaternionSyncItem::AngleBetween(body->rotation(), Quaternion::identity()), 0, 0.01f);
  // The body has not turned yet; the gap is kept here for Smooth to work off.
  EXPECT_NEAR(copy->angle, 70, 0.5f);
}

TEST_F(RigidbodyNetplaySyncTest, SmoothingClosesTwiceTheStepOfTheGapAndTurnsByTheRate) {
  copy->networkPlayerPos = {0, 0, 100};
  body->SetPosition({0, 0, 0});
  copy->Smooth(0.02f, 10);
  // Twice the step is the share of the gap closed: 2 * 0.02 = 0.04 of 100 m.
  EXPECT_NEAR(body->position().z, 4, 1e-4f);
  copy->Smooth(0.5f, 10);
  // 2 * 0.5 = 1, so the whole remaining gap closes without overshooting.
  EXPECT_NEAR(body->position().z, 100, 1e-4f);

  // A 10 degree turn to make: kinematic bodies turn 0.14 of the received angle per step, others all of it.
  const struct {
    bool kinematic;
    float turned;
  } cases[] = {{true, 1.4f}, {false, 10.0f}};
  for (const auto& c : cases) {
    body->SetIsKinematic(c.kinematic);
    body->SetRotation(Quaternion::identity());
    copy->networkPlayerRot = Quaternion::Euler(0, 10, 0);
    copy->angle = 10;
    copy->Smooth(0.02f, 10);
    EXPECT_NEAR(QuaternionSyncItem::AngleBetween(body->rotation(), Quaternion::identity()), c.turned, 0.02f);
  }
}

TEST_F(RigidbodyNetplaySyncTest, KinematicCopiesKeepTheirOwnVelocities) {
  body->SetIsKinematic(true);
  body->SetVelocity({1, 0, 0});
  Receive({0, 0, 1}, Quaternion::identity(), {0, 0, 20});
  // The velocity is still recorded as received; only the body keeps its own.
  EXPECT_TRUE(copy->networkVelocity.Equals({0, 0, 20}));
  EXPECT_TRUE(body->velocity().Equals({1, 0, 0}));
}

TEST_F(RigidbodyNetplaySyncTest, StateThatIsNotAByteArrayTooShortOrNotFiniteChangesNothing) {
  // A marker target that differs from the default, so that a partly applied packet would show.
  copy->networkPlayerPos = {1, 2, 3};
  net::NetworkStream wrongType(net::NetworkArgs{std::string("not bytes")});
  copy->OnNetworkSerialize(wrongType, {});
  // The mask announces a position of 12 bytes, but only one byte follows.
  net::NetworkStream shortPacket(net::NetworkArgs{std::vector<uint8_t>{0x01, 0x00, 0x00}});
  copy->OnNetworkSerialize(shortPacket, {});
  // 70000 m/s arrives as an infinite half: the whole packet goes, its position included.
  Receive({0, 0, 5}, Quaternion::identity(), {0, 0, 70000});
  EXPECT_TRUE(copy->networkPlayerPos.Equals({1, 2, 3}));
  EXPECT_TRUE(copy->networkVelocity.Equals({}));
  EXPECT_TRUE(body->velocity().Equals({}));
  EXPECT_TRUE(log().Contains("[RigidbodyNetplaySync] Dropped a traffic state that is not a byte array."));
  // The second drop falls inside the warning's quiet interval.
  EXPECT_FALSE(log().Contains("shorter than its mask"));
}

}  // namespace
