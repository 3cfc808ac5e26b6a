/*
 * Plays both ends of a car's state sync by hand, with no network between them. An owner tick runs
 * the owner's update and then asks it to write; the bytes go either to a check of their three
 * leading mask bytes or straight into the receiver's ReadTick. Where the buffer, the clock or
 * teleports are the subject, states are built in the test and handed to the receiver directly. The
 * order counts: the update has to precede the write, and one byte buffer serves each tick, so it
 * must be read before the next one.
 */
#include "sync/GlideLinkVexa.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "GlideLinkCar.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Mask bytes of a written state.
struct Masks {
  // Here a and b are checked for input fields, c for movement and rest bits.
  uint8_t a, b, c;
};

class GlideLinkVexaTest : public test::GlideLinkCarsTest {
 protected:
  // One owner tick of `dt` seconds; the masks of what went out, if anything.
  std::optional<Masks> OwnerTick(float dt = 0.1f) {
    // The flag true runs the owner's side; receivers are updated with false.
    owner->sync->RunUpdate(dt, true);
    // Having nothing to send is a normal result, for example at rest, so it comes back as nullopt
    // and not as three zero masks.
    if (!owner->sync->WriteTick(bytes)) return std::nullopt;
    return Masks{bytes[0], bytes[1], bytes[2]};
  }

  // Sets the transform alone and leaves the body's velocity as it was.
  void Move(Vector3 by) { owner->object->transform()->SetPosition(owner->object->transform()->position() + by); }

  std::vector<uint8_t> bytes;
};

TEST_F(GlideLinkVexaTest, BufferLengthFollowsTheBackTimeAndTheRate) {
  // 30 slots is the length for the fixture's own back time.
  EXPECT_EQ(owner->sync->stateBuffer.size(), 30u);
  auto* car = engine::GameObject::Create("Slow");
  auto* sync = car->AddComponent<GlideLinkVexa>();
  EXPECT_EQ(sync->syncVelocity, SyncMode::NONE);
  sync->interpolationBackTime = 2;
  // Awake is run again by hand so that the length is worked out from the new back time: 2 s gives
  // 42 slots.
  sync->Awake();
  EXPECT_EQ(sync->stateBuffer.size(), 42u);
  // No finite buffer covers an infinite back time, so the length falls back to 30.
  sync->interpolationBackTime = std::numeric_limits<float>::infinity();
  sync->Awake();
  EXPECT_EQ(sync->stateBuffer.size(), 30u);
}

TEST_F(GlideLinkVexaTest, EachQuantityAnswersWhichOfItsAxesItSyncs) {
  const struct {
    SyncMode mode;
    bool x, y, z;
  } modes[] = {
      {SyncMode::XYZ, true, true, true}, {SyncMode::XY, true, true, false}, {SyncMode::XZ, true, false, true},
      {SyncMode::YZ, false, true, true}, {SyncMode::X, true, false, false}, {SyncMode::Y, false, true, false},
      {SyncMode::Z, false, false, true}, {SyncMode::NONE, false, false, false},
  };
  GlideLinkVexa& sync = *owner->sync;
  for (const auto& m : modes) {
    const auto n = static_cast<int>(m.mode);
    // Each quantity gets a different mode, so a property reading another's field shows up.
    sync.syncPosition = m.mode;
    // Rows are looked up by enum value, so the table above must stay in the enum's order. With n =
    // 7, rotation gets mode 0 and is checked against row 0.
    sync.syncRotation = static_cast<SyncMode>((n + 1) % 8);
    sync.syncScale = static_cast<SyncMode>((n + 2) % 8);
    sync.syncVelocity = static_cast<SyncMode>((n + 3) % 8);
    sync.syncAngularVelocity = static_cast<SyncMode>((n + 4) % 8);
    const auto& r = modes[(n + 1) % 8];
    const auto& s = modes[(n + 2) % 8];
    const auto& v = modes[(n + 3) % 8];
    const auto& a = modes[(n + 4) % 8];
    // Both arrays run quantity by quantity, then x, y, z, so a failing index can be read back:
    // property 7 is 7 / 3 = 2, the scale, and 7 % 3 = 1, its y axis.
    const bool got[15] = {sync.isSyncingXPosition(),        sync.isSyncingYPosition(),        sync.isSyncingZPosition(),
                          sync.isSyncingXRotation(),        sync.isSyncingYRotation(),        sync.isSyncingZRotation(),
                          sync.isSyncingXScale(),           sync.isSyncingYScale(),           sync.isSyncingZScale(),
                          sync.isSyncingXVelocity(),        sync.isSyncingYVelocity(),        sync.isSyncingZVelocity(),
                          sync.isSyncingXAngularVelocity(), sync.isSyncingYAngularVelocity(), sync.isSyncingZAngularVelocity()};
    const bool want[15] = {m.x, m.y, m.z, r.x, r.y, r.z, s.x, s.y, s.z, v.x, v.y, v.z, a.x, a.y, a.z};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(got[i], want[i]) << "mode " << n << ", property " << i;
  }
}

TEST_F(GlideLinkVexaTest, AStoppingCarSendsOneRestStateThenNothing) {
  // The first state carries every input field, direction included.
  auto first = OwnerTick();
  ASSERT_TRUE(first);
  // 0xDF has each bit set but 0x20.
  EXPECT_EQ(first->a, 0xDF);
  EXPECT_EQ(first->b, 0x03);
  for (int i = 0; i < 3; ++i) {
    Move({0, 0, 2});
    auto moving = OwnerTick();
    ASSERT_TRUE(moving);
    // The mask 0xC1 keeps three bits. 0x81 asks for the highest and the lowest and also demands
    // that 0x40 is clear, because the car's position is not at rest yet.
    EXPECT_EQ(moving->c & 0xC1, 0x81) << i;  // position, rotation already resting
  }
  // No move comes before this tick, so the position equals the last one sent and both rest bits go
  // out together.
  auto rest = OwnerTick();
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->c & 0xC0, 0xC0);
  EXPECT_EQ(rest->a, 0xDF);  // forced: every input again
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(OwnerTick());
}

// A receiver interpolates between buffered states by their owner time. Sending the old pose with
// the previous tick's time makes the movement begin there, instead of being spread over the whole
// time the car stood still.
TEST_F(GlideLinkVexaTest, FirstStateAfterRestDescribesTheRestPoseAtThePreviousTick) {
  GlideLinkVexa& g = *owner->sync;
  OwnerTick();
  // Rest takes two ticks: the first gives a pose to compare with, the second finds it unchanged.
  OwnerTick();
  ASSERT_EQ(g.restStatePosition, GlideLinkVexa::RestState::AT_REST);
  // Time and pose are saved before the move, because the state expected next describes the car as
  // it was here.
  float restTick = g.lastTimeAttemptedToSend;
  Vector3 restPose = owner->object->transform()->position();
  Move({0, 0, 1});
  auto started = OwnerTick();
  ASSERT_TRUE(started);
  EXPECT_EQ(g.restStatePosition, GlideLinkVexa::RestState::JUST_STARTED_MOVING);
  EXPECT_TRUE(g.sendingTempState.state.position.Equals(restPose));
  EXPECT_EQ(g.sendingTempState.state.ownerTimestamp, restTick);
  Move({0, 0, 1});
  OwnerTick();
  EXPECT_EQ(g.restStatePosition, GlideLinkVexa::RestState::MOVING);
}

TEST_F(GlideLinkVexaTest, OnlyChangesGoOut) {
  OwnerTick();
  Move({1, 0, 0});
  OwnerTick();
  // A constant spin goes out once, then only when it changes.
  owner->body->SetAngularVelocity({0, 0.5f, 0});
  // The moves keep the car from coming to rest, which would force a full state or stop the
  // sending.
  for (int i = 0; i < 3; ++i) Move({1, 0, 0}), OwnerTick();
  Move({1, 0, 0});
  // Setting the same spin again must not count as a change: the values decide, not the act of
  // setting them.
  owner->body->SetAngularVelocity({0, 0.5f, 0});
  EXPECT_EQ(OwnerTick()->c & NetworkStateVexa::angularVelocityMask, 0);
  owner->body->SetAngularVelocity({0, 0.6f, 0});
  Move({1, 0, 0});
  EXPECT_NE(OwnerTick()->c & NetworkStateVexa::angularVelocityMask, 0);
  // Any input change is sent at the next tick; clutch, direction and shifting stay out.
  owner->controller->throttleInput_V = 0.001f;
  Move({1, 0, 0});
  // Equality with 0x01 shows both that a change of 0.001 is enough to be sent and that no other
  // field of this byte goes along.
  EXPECT_EQ(OwnerTick()->a, 0x01);
}

TEST_F(GlideLinkVexaTest, IndicatorsLeftWinsOverRightAndAllOverBoth) {
  const struct {
    bool left, right, all;
    uint8_t sent;
  } cases[] = {{true, true, false, 1}, {false, true, false, 2}, {true, true, true, 3}, {false, false, true, 3},
               {false, false, false, 0}};
  for (const auto& c : cases) {
    owner->lights->indicatorsLeft = c.left;
    owner->lights->indicatorsRight = c.right;
    owner->lights->indicatorsAll = c.all;
    // In spite of its name, getGear yields the indicator code: 0 none, 1 left, 2 right, 3 all.
    EXPECT_EQ(owner->sync->getGear(), c.sent);
    // The receiver's lights are not reset between cases, so setGear also has to switch off what
    // the previous code lit: going from 1 to 2 must clear the left one.
    receiver->sync->setGear(c.sent);
    EXPECT_EQ(receiver->lights->indicatorsLeft, c.sent == 1);
    EXPECT_EQ(receiver->lights->indicatorsRight, c.sent == 2);
    EXPECT_EQ(receiver->lights->indicatorsAll, c.sent == 3);
  }
}

TEST_F(GlideLinkVexaTest, TheLocalClockRestartsAfterItsLimitAndReceiversShiftBack) {
  GlideLinkVexa& o = *owner->sync;
  GlideLinkVexa& r = *receiver->sync;
  // The limit is lowered at both ends, since the owner restarts there and the receiver's older
  // states must move back by the same 10 s.
  o.maxLocalTime = r.maxLocalTime = 10;
  // 99 ticks of 0.1 s bring the owner to about 9.9 s, just short of the limit.
  for (int i = 0; i < 99; ++i) {
    Move({0, 0, 1});
    if (OwnerTick()) r.ReadTick(bytes, false);
    r.RunUpdate(0.1f, false);
  }
  ASSERT_GE(r.stateCount, 2);
  float newestBefore = r.stateBuffer[0]->ownerTimestamp;
  EXPECT_GT(newestBefore, 9.5f);
  Move({0, 0, 1});
  o.RunUpdate(0.2f, true);  // past 10 s: the clock restarts
  EXPECT_EQ(o.localTimeResetIndicator, 1);
  EXPECT_EQ(o.localTime, 0.0f);
  ASSERT_TRUE(o.WriteTick(bytes));
  ASSERT_TRUE(r.ReadTick(bytes, false));
  EXPECT_EQ(r.stateBuffer[0]->localTimeResetIndicator, 1);
  // A stamp of about 9.9 becomes about -0.1. Without that shift the new state, stamped near 0,
  // would look older than the buffered ones and be dropped by the rule that states must be newer.
  EXPECT_NEAR(r.stateBuffer[1]->ownerTimestamp, newestBefore - 10, 1e-4f);
}

// The buffer is kept newest first. Ordinary states must be newer than the front one as soon as two
// are buffered, while teleports are sorted in by their time.
TEST_F(GlideLinkVexaTest, BufferDropsStatesThatAreNotNewerAndSortsTeleports) {
  GlideLinkVexa& r = *receiver->sync;
  auto state = [](float t) {
    auto s = std::make_shared<StateVexa>();
    s->ownerTimestamp = t;
    return s;
  };
  r.addState(state(1));
  r.addState(state(1));  // one state buffered: taken
  r.addState(state(2));
  r.addState(state(2));  // equal to the newest: dropped
  r.addState(state(1.5f));
  EXPECT_EQ(r.stateCount, 3);
  auto teleport = state(1.7f);
  r.insertTeleportState(teleport);
  // 1.7 lies between the buffered 2 and 1, so the teleport takes index 1, although an ordinary
  // state of 1.5 was refused just before.
  EXPECT_EQ(r.stateBuffer[1], teleport);
  EXPECT_TRUE(teleport->atPositionalRest && teleport->atRotationalRest);
  // A full buffer drops a teleport older than everything in it.
  for (int i = 0; i < 40; ++i) r.addState(state(3.0f + static_cast<float>(i)));
  EXPECT_EQ(r.stateCount, 30);
  r.insertTeleportState(state(0.5f));
  // The loop added the times 3 to 42. The 30 newest run from 42 down to 13, so 13 in the last slot
  // shows that the teleport at 0.5 pushed nothing out.
  EXPECT_EQ(r.stateBuffer[29]->ownerTimestamp, 13.0f);
}

TEST_F(GlideLinkVexaTest, OwnerClockSnapsUntilEnoughStatesThenStepsTowardsTheEstimate) {
  GlideLinkVexa& r = *receiver->sync;
  auto s = std::make_shared<StateVexa>();
  s->ownerTimestamp = 50;
  s->receivedTimestamp = 0;
  r.addState(s);
  r.RunUpdate(0.02f, false);
  // The estimate is the newest owner time plus the time since it arrived: 50 + (0.02 - 0).
  EXPECT_NEAR(r.approximateNetworkTimeOnOwner(), 50.02f, 1e-4f);
  // Set directly in place of receiving that many states; from this count on, small errors are
  // corrected step by step.
  r.receivedStatesCounter = GlideLinkVexa::SerializationRate();
  // 0.1 s off: inside the snap threshold, so one step of max(2^-12, 0.1 x dt) at a time.
  r.setApproximateNetworkTimeOnOwner(r.approximateNetworkTimeOnOwner() - 0.1f);
  float before = r.approximateNetworkTimeOnOwner();
  r.RunUpdate(0.02f, false);
  // The clock advances by dt = 0.02 and is corrected by 0.1 x 0.02 = 0.002, which is larger than
  // 2^-12, about 0.00024.
  EXPECT_NEAR(r.approximateNetworkTimeOnOwner(), before + 0.02f + 0.002f, 1e-4f);
  // 0.5 s off is taken over at once.
  r.setApproximateNetworkTimeOnOwner(r.approximateNetworkTimeOnOwner() - 0.5f);
  r.RunUpdate(0.02f, false);
  EXPECT_NEAR(r.approximateNetworkTimeOnOwner(), 50.0f + r.localTime, 1e-4f);
}

TEST_F(GlideLinkVexaTest, ANewOwnerChangeByteRestartsTheReceiversBufferFromTheCarItself) {
  GlideLinkVexa& o = *owner->sync;
  GlideLinkVexa& r = *receiver->sync;
  o.isSmoothingAuthorityChanges = r.isSmoothingAuthorityChanges = true;
  // Treats byte 1 as already seen, so that the three ticks below just fill the buffer and the
  // later 2 is the change.
  r.previousReceivedOwnerInt = 1;
  for (int i = 0; i < 3; ++i) {
    Move({0, 0, 1});
    if (OwnerTick()) r.ReadTick(bytes, false);
  }
  ASSERT_EQ(r.stateCount, 3);
  // The owner's side changed hands: its states now carry the next owner-change byte.
  o.ownerChangeIndicator = 2;
  Move({0, 0, 1});
  ASSERT_TRUE(OwnerTick());
  ASSERT_TRUE(r.ReadTick(bytes, false));
  EXPECT_EQ(r.previousReceivedOwnerInt, 2);
  // The three states of the former owner are gone. Replay runs one back time behind the owner
  // clock, so a state of the car itself at that distance lets it leave from where it stands.
  ASSERT_EQ(r.stateCount, 2);
  // The newest is the received state; behind it, the receiving car as it stands, back-dated.
  EXPECT_NEAR(r.stateBuffer[1]->ownerTimestamp, r.stateBuffer[0]->ownerTimestamp - r.interpolationBackTime, 1e-5f);
  EXPECT_TRUE(r.stateBuffer[1]->position.Equals(receiver->object->transform()->position()));
  EXPECT_EQ(r.latestAuthorityChangeTime, r.localTime);
}

TEST_F(GlideLinkVexaTest, TeleportsAnnounceAndLandWithoutEasing) {
  GlideLinkVexa& r = *receiver->sync;
  // A teleport that is not all numbers is dropped: a NaN owner time would stick in the buffer's
  // clock, a NaN pose in every state eased from it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    Vector3 position, euler;
    float time;
  } broken[] = {{{100, 0.5f, 200}, {0, 90, 0}, nan},
                {{nan, 0.5f, 200}, {0, 90, 0}, 3},
                {{100, 0.5f, 200}, {0, std::numeric_limits<float>::infinity(), 0}, 3}};
  for (const auto& b : broken) r.OnRpcTeleport(b.position, b.euler, b.time);
  EXPECT_EQ(r.stateCount, 0);
  r.OnRpcTeleport({100, 0.5f, 200}, {0, 90, 0}, 3);
  ASSERT_EQ(r.stateCount, 1);
  EXPECT_TRUE(r.stateBuffer[0]->teleport);
  // The owner clock is taken from the teleport at once, not approached in steps.
  EXPECT_EQ(r.approximateNetworkTimeOnOwner(), 3.0f);
  r.RunUpdate(0.02f, false);
  // A single update has to cover the whole distance; an eased one would stop short of it.
  EXPECT_TRUE(receiver->object->transform()->position().Equals({100, 0.5f, 200}));
  // The angle between the rotations is compared, since a quaternion and its negative describe the
  // same rotation.
  EXPECT_LT(Quaternion::Angle(receiver->object->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
  r.OnRpcClearBuffer();
  EXPECT_EQ(r.stateCount, 0);
}

}  // namespace
