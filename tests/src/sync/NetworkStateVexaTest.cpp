/*
 * Writes car states on an owner's sync component and reads them back on a receiver's, checking
 * exact bytes, sizes and side effects. The owner's send flags choose the fields of a state, while
 * axis modes and compression settle how many bytes each takes. Where a test changes those settings
 * and reads the result back, it sets them alike on both cars. Fields that a state leaves out are
 * filled from the receiver: its newest buffered state or, with nothing buffered, the car itself.
 * The last test covers blending, copying and resetting a state without any bytes.
 */
#include "sync/NetworkStateVexa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "GlideLinkCar.h"
#include "engine/core/Transform.h"
#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"
#include "support/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class NetworkStateVexaTest : public test::GlideLinkCarsTest {
 protected:
  // Sets exactly the given send flags on the owner and serialises `state`.
  std::vector<uint8_t> Write(const StateVexa& state, std::initializer_list<bool GlideLinkVexa::*> flags) {
    GlideLinkVexa& g = *owner->sync;
    // Clears all flags first, so those of an earlier call in the same test, or the component's
    // defaults, cannot add fields to this state.
    for (bool GlideLinkVexa::*f : kAllFlags) g.*f = false;
    for (bool GlideLinkVexa::*f : flags) g.*f = true;
    NetworkStateVexa record;
    record.glideLink = &g;
    record.state = state;
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    record.Serialize(writer);
    return bytes;
  }

  bool Read(const std::vector<uint8_t>& bytes, StateVexa& out) {
    NetworkStateVexa record(*receiver->sync);
    ByteReader reader(bytes);
    // The state is handed out even when reading fails, so callers have to look at the result
    // before they use it.
    bool ok = record.Deserialize(reader, receiver->sync);
    out = record.state;
    return ok;
  }

  // Write can only clear the flags listed here; one left out would keep its old value and change
  // the expected bytes.
  static constexpr bool GlideLinkVexa::*kAllFlags[] = {
      &GlideLinkVexa::sendGas, &GlideLinkVexa::sendBrake, &GlideLinkVexa::sendSteer, &GlideLinkVexa::sendHandbrake,
      &GlideLinkVexa::sendClutch, &GlideLinkVexa::sendGear, &GlideLinkVexa::sendDirection,
      &GlideLinkVexa::sendChangingGear, &GlideLinkVexa::sendLowBeam, &GlideLinkVexa::sendPosition,
      &GlideLinkVexa::sendRotation, &GlideLinkVexa::sendScale, &GlideLinkVexa::sendVelocity,
      &GlideLinkVexa::sendAngularVelocity, &GlideLinkVexa::sendAtPositionalRestMessage,
      &GlideLinkVexa::sendAtRotationalRestMessage};
};

TEST_F(NetworkStateVexaTest, ThrottleAndPositionMakeTwentyOneBytesAndTheResetByte) {
  StateVexa s;
  s.gasInput = 1;
  s.ownerTimestamp = 2;
  s.position = {0, 0, 100};
  s.localTimeResetIndicator = 5;
  auto bytes = Write(s, {&GlideLinkVexa::sendGas, &GlideLinkVexa::sendPosition});
  // Three mask bytes, the timestamp 2.0 as a float (00 00 00 40), the throttle 1.0 as a half (00
  // 3C), three position floats ending in 100 (00 00 C8 42) and the reset byte 5: 3 + 4 + 2 + 12 +
  // 1 = 22, all little-endian.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x40, 0x00, 0x3C, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x42, 0x05}));
  // Serialising also records on the owner what was sent.
  EXPECT_EQ(owner->sync->lastGasWhenStateWasSent, 1.0f);
  EXPECT_TRUE(owner->sync->lastPositionWhenStateWasSent.Equals({0, 0, 100}));
}

TEST_F(NetworkStateVexaTest, StateSizesFollowTheMasksAndTheCompressionFlags) {
  StateVexa s;
  s.lowBeamHeadLightsOn = true;
  // A parked car switching its low beam.
  auto parked = Write(s, {&GlideLinkVexa::sendLowBeam, &GlideLinkVexa::sendAtPositionalRestMessage,
                          &GlideLinkVexa::sendAtRotationalRestMessage});
  // The two rest flags cost no bytes of their own: they are the top bits of the third mask byte
  // (0xC0). After the masks come four timestamp bytes, one byte for the low beam and the reset
  // byte.
  EXPECT_EQ(parked, (std::vector<uint8_t>{0x00, 0x02, 0xC0, 0, 0, 0, 0, 0x01, 0x00}));

  std::initializer_list<bool GlideLinkVexa::*> everything = {
      &GlideLinkVexa::sendGas, &GlideLinkVexa::sendBrake, &GlideLinkVexa::sendSteer, &GlideLinkVexa::sendHandbrake,
      &GlideLinkVexa::sendClutch, &GlideLinkVexa::sendGear, &GlideLinkVexa::sendDirection,
      &GlideLinkVexa::sendChangingGear, &GlideLinkVexa::sendLowBeam, &GlideLinkVexa::sendPosition,
      &GlideLinkVexa::sendRotation, &GlideLinkVexa::sendScale, &GlideLinkVexa::sendVelocity,
      &GlideLinkVexa::sendAngularVelocity};
  // 3 mask bytes, 4 for the timestamp, 14 for the nine inputs, five vectors of 12 bytes and the
  // reset byte: 3 + 4 + 14 + 60 + 1 = 82.
  EXPECT_EQ(Write(s, everything).size(), 82u);
  GlideLinkVexa& g = *owner->sync;
  g.isSmoothingAuthorityChanges = true;
  // Smoothing of authority changes adds one byte.
  EXPECT_EQ(Write(s, everything).size(), 83u);
  g.isPositionCompressed = g.isRotationCompressed = g.isScaleCompressed = g.isVelocityCompressed =
      g.isAngularVelocityCompressed = true;
  // Each of the five vectors shrinks from three floats to three halves, 6 bytes less: 83 - 30 =
  // 53.
  EXPECT_EQ(Write(s, everything).size(), 53u);
  g.syncPosition = SyncMode::XZ;
  g.syncScale = SyncMode::NONE;
  g.automaticallyResetTime = false;
  g.isSmoothingAuthorityChanges = false;
  // Position without y saves one half (2), a scale that is not synced saves three (6), and the
  // reset byte and the authority byte go as well (2).
  EXPECT_EQ(Write(s, everything).size(), 53u - 2 - 6 - 2);
}

TEST_F(NetworkStateVexaTest, ReadsBackWhatWasSentWithTheHalvesLosses) {
  StateVexa s;
  s.gasInput = 0.3f;
  s.steerInput = -0.7f;
  s.gear = 2;
  s.direction = true;
  s.lowBeamHeadLightsOn = true;
  s.ownerTimestamp = 12.5f;
  s.position = {1, 2, 3};
  s.rotation = Quaternion::Euler(10, 200, 5);
  s.scale = {1, 1, 1};
  // One value for each kind of loss in a half: 0.1 is rounded to the nearest half, 65520 comes
  // back as 65504, the largest finite one, and 70000 is out of range and turns into infinity.
  s.velocity = {0.1f, 65520, 70000};
  s.angularVelocity = {0, 90, 0};
  owner->sync->isRotationCompressed = receiver->sync->isRotationCompressed = true;
  owner->sync->isVelocityCompressed = receiver->sync->isVelocityCompressed = true;
  auto bytes = Write(s, {&GlideLinkVexa::sendGas, &GlideLinkVexa::sendSteer, &GlideLinkVexa::sendGear,
                         &GlideLinkVexa::sendDirection, &GlideLinkVexa::sendLowBeam, &GlideLinkVexa::sendPosition,
                         &GlideLinkVexa::sendRotation, &GlideLinkVexa::sendScale, &GlideLinkVexa::sendVelocity,
                         &GlideLinkVexa::sendAngularVelocity});
  StateVexa r;
  ASSERT_TRUE(Read(bytes, r));
  EXPECT_NEAR(r.gasInput, 0.3f, 1e-3f);
  EXPECT_NEAR(r.steerInput, -0.7f, 1e-3f);
  EXPECT_EQ(r.gear, 2);
  EXPECT_TRUE(r.lowBeamHeadLightsOn);
  EXPECT_EQ(r.ownerTimestamp, 12.5f);
  EXPECT_TRUE(r.position.Equals({1, 2, 3}));
  // Three significant digits of radians: well under a degree, but not exact.
  EXPECT_LT(Quaternion::Angle(r.rotation, s.rotation), 0.5f);
  // Shows that the compressed form was really used; an uncompressed rotation could pass the angle
  // check above as well.
  EXPECT_FALSE(r.rotation.Equals(s.rotation));
  EXPECT_EQ(r.velocity.x, 0.0999755859375f);
  EXPECT_EQ(r.velocity.y, 65504.0f);
  EXPECT_EQ(r.velocity.z, std::numeric_limits<float>::infinity());
  EXPECT_NEAR(r.angularVelocity.y, 90.0f, 1e-4f);
  // Reading also updates the receiving component: it keeps the newest velocity and counts the
  // state.
  EXPECT_TRUE(receiver->sync->latestReceivedVelocity.Equals(r.velocity));
  EXPECT_EQ(receiver->sync->receivedStatesCounter, 1);
}

TEST_F(NetworkStateVexaTest, AxesThatAreNotCarriedComeFromTheRightPlace) {
  GlideLinkVexa& o = *owner->sync;
  GlideLinkVexa& r = *receiver->sync;
  o.syncPosition = r.syncPosition = SyncMode::XZ;
  o.syncRotation = r.syncRotation = SyncMode::Y;
  o.syncAngularVelocity = r.syncAngularVelocity = SyncMode::Y;
  // The body's spin is in radians per second, the state's in degrees per second, so 0.5 here is
  // expected as about 28.65 below.
  receiver->body->SetAngularVelocity({0.5f, 0, 0});
  receiver->controller->throttleInput_V = 0.4f;
  StateVexa s;
  s.position = {7, 8, 9};
  s.rotation = Quaternion::Euler(20, 30, 40);
  s.angularVelocity = {1, 2, 3};
  auto bytes = Write(s, {&GlideLinkVexa::sendPosition, &GlideLinkVexa::sendRotation, &GlideLinkVexa::sendAngularVelocity});
  // Masks 3, timestamp 4, x and z of the position 8, yaw 4, one axis of angular velocity 4, reset
  // byte 1.
  EXPECT_EQ(bytes.size(), 3u + 4 + 8 + 4 + 4 + 1);
  StateVexa got;
  ASSERT_TRUE(Read(bytes, got));
  // Position: x then z; the receiver's own y stays.
  EXPECT_TRUE(got.position.Equals({7, 0.5f, 9}));
  // Rotation: only yaw, the other angles 0.
  EXPECT_LT(Quaternion::Angle(got.rotation, Quaternion::Euler(0, 30, 0)), 1e-3f);
  // Uncompressed angular velocity keeps the receiving car's own other axes (degrees/s).
  EXPECT_NEAR(got.angularVelocity.x, 0.5f * 57.29578f, 1e-3f);
  EXPECT_EQ(got.angularVelocity.y, 2.0f);
  // No input fields and an empty buffer: the receiving car's own inputs.
  EXPECT_NEAR(got.gasInput, 0.4f, 1e-6f);

  // Compressed, the axes not carried are 0: the receiving car's own spin would be a stale value.
  o.isAngularVelocityCompressed = r.isAngularVelocityCompressed = true;
  bytes = Write(s, {&GlideLinkVexa::sendAngularVelocity});
  ASSERT_TRUE(Read(bytes, got));
  EXPECT_EQ(got.angularVelocity.x, 0.0f);
  EXPECT_EQ(got.angularVelocity.z, 0.0f);
  EXPECT_NEAR(got.angularVelocity.y, 2.0f, 0.01f);

  // With states buffered, what a state leaves out comes from the newest of them (first in the
  // buffer), not the oldest.
  ASSERT_GE(r.stateBuffer.size(), 2u);
  auto older = std::make_shared<StateVexa>(), newer = std::make_shared<StateVexa>();
  older->gasInput = 0.1f;
  older->position = {1, 1, 1};
  newer->gasInput = 0.9f;
  newer->position = {2, 2, 2};
  r.stateBuffer[0] = newer;
  r.stateBuffer[1] = older;
  // The entries are put in by hand, so the count has to be set along with them.
  r.stateCount = 2;
  // Only the rotation is sent, which leaves throttle and position to be filled from the buffer.
  bytes = Write(s, {&GlideLinkVexa::sendRotation});
  ASSERT_TRUE(Read(bytes, got));
  EXPECT_EQ(got.gasInput, 0.9f);
  EXPECT_TRUE(got.position.Equals({2, 2, 2}));
}

TEST_F(NetworkStateVexaTest, ShortStatesLeaveTheReceiverUntouched) {
  StateVexa s;
  s.velocity = {1, 2, 3};
  auto bytes = Write(s, {&GlideLinkVexa::sendGas, &GlideLinkVexa::sendVelocity});
  receiver->sync->latestReceivedVelocity = {9, 9, 9};
  // Tries each proper prefix of the 22 bytes. At 21 the velocity is complete and only the reset
  // byte is absent, yet the receiver must not have stored it: nothing may be applied before the
  // whole state has been read.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    StateVexa got;
    EXPECT_FALSE(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)), got));
    EXPECT_TRUE(receiver->sync->latestReceivedVelocity.Equals({9, 9, 9}));
    EXPECT_EQ(receiver->sync->receivedStatesCounter, 0);
  }
  // The full length is accepted, so the refusals above come from the length and not from the
  // content.
  StateVexa got;
  EXPECT_TRUE(Read(bytes, got));
  EXPECT_TRUE(receiver->sync->latestReceivedVelocity.Equals({1, 2, 3}));
}

TEST_F(NetworkStateVexaTest, WithoutATargetOnlyTheHeaderIsRead) {
  StateVexa s;
  s.ownerTimestamp = 3;
  auto bytes = Write(s, {&GlideLinkVexa::sendGas, &GlideLinkVexa::sendAtPositionalRestMessage});
  NetworkStateVexa record;
  ByteReader reader(bytes);
  // A state without a target still counts as read: the rest flag comes from the masks and the
  // timestamp follows them, while the throttle bytes behind stay unused. The missing target shows
  // up in the log only.
  EXPECT_TRUE(record.Deserialize(reader, nullptr));
  EXPECT_TRUE(record.state.atPositionalRest);
  EXPECT_EQ(record.state.ownerTimestamp, 3.0f);
  EXPECT_TRUE(log().Contains("Could not find target for network state message."));
}

TEST(StateVexaTest, LerpMixesInputsAndPoseAndTakesSwitchesFromTheEnd) {
  StateVexa a, b, target;
  a.gasInput = 0;
  b.gasInput = 1;
  a.position = {0, 0, 0};
  b.position = {10, 0, 0};
  a.rotation = Quaternion::identity();
  b.rotation = Quaternion::Euler(0, 90, 0);
  b.gear = 3;
  b.lowBeamHeadLightsOn = true;
  a.ownerTimestamp = 1;
  b.ownerTimestamp = 2;
  // These two fields are not part of the blend and have to keep the target's own values.
  target.teleport = true;
  target.receivedTimestamp = 7;
  StateVexa::Lerp(target, a, b, 0.25f);
  EXPECT_FLOAT_EQ(target.gasInput, 0.25f);
  EXPECT_FLOAT_EQ(target.position.x, 2.5f);
  EXPECT_FLOAT_EQ(target.ownerTimestamp, 1.25f);
  // Switches and gear come from the end state even at a quarter of the way; they are not blended.
  EXPECT_EQ(target.gear, 3);
  EXPECT_TRUE(target.lowBeamHeadLightsOn);
  EXPECT_TRUE(target.teleport);
  EXPECT_EQ(target.receivedTimestamp, 7.0f);
  // The factor is limited to 1: a factor of 3 gives x = 10, not 30.
  StateVexa::Lerp(target, a, b, 3);
  EXPECT_FLOAT_EQ(target.position.x, 10);

  StateVexa copy;
  // Set before the copy to show that copyFromState leaves the rest flag alone, whereas
  // resetTheVariables clears it.
  copy.atRotationalRest = true;
  copy.copyFromState(b);
  EXPECT_TRUE(copy.atRotationalRest);
  EXPECT_EQ(copy.gear, 3);
  copy.resetTheVariables();
  EXPECT_TRUE(copy.direction);
  EXPECT_TRUE(copy.rotation.Equals(Quaternion::identity()));
  EXPECT_FALSE(copy.atRotationalRest);
}

}  // namespace
