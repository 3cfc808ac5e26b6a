#include "sync/CarSnapshotFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::Quaternion;
using engine::Vector3;
using Action = CarSnapshotFollower::Action;

// Server time runs with local time from an arbitrary base, wrapping as the server's clock does.
ClockNow At(double t, int32_t base = 5000) {
  const auto ms = static_cast<uint32_t>(base) + static_cast<uint32_t>(std::lround(t * 1000));
  return {t, t, static_cast<int32_t>(ms)};
}

BodyState Moving(Vector3 position, float speed, Vector3 angularVelocity = {}) {
  return {position, Quaternion::identity(), {0, 0, speed}, angularVelocity};
}

TEST(CarSnapshotFollowerTest, ProjectsTheNewestSnapshotByItsAgeAndFadesBeyondTheLimit) {
  const struct {
    double age;
    float travelled;
    float speed;
  } cases[] = {
      {0.0, 0.0f, 20.0f},
      {0.2, 4.0f, 20.0f},
      // 0.3 s at full speed, then a coast that fades with exp(-(age - 0.3) / 0.5).
      {1.0, 20.0f * (0.3f + 0.5f * (1 - std::exp(-1.4f))), 20.0f * std::exp(-1.4f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    CarSnapshotFollower f;
    f.PushSnapshot(5000, Moving({0, 0, 0}, 20), true, At(0));
    auto target = f.Evaluate(At(c.age));
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->position.z, c.travelled, 1e-3f);
    EXPECT_NEAR(target->velocity.z, c.speed, 1e-3f);
  }
}

TEST(CarSnapshotFollowerTest, StationaryCarsHoldTheSnapshotPose) {
  CarSnapshotFollower f;
  f.PushSnapshot(5000, Moving({1, 0, 2}, 0.4f), true, At(0));
  auto target = f.Evaluate(At(0.25));
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->position.Equals({1, 0, 2}));
  EXPECT_TRUE(target->velocity.Equals({}));
}

TEST(CarSnapshotFollowerTest, ProjectionFollowsTheYawRate) {
  CarSnapshotFollower f;
  // A quarter turn a second to the right at 10 m/s.
  float yaw = 3.14159265f / 2;
  f.PushSnapshot(5000, Moving({0, 0, 0}, 10, {0, yaw, 0}), true, At(0));
  auto target = f.Evaluate(At(0.3));
  ASSERT_TRUE(target);
  EXPECT_GT(target->position.x, 0.3f);
  EXPECT_NEAR(target->position.magnitude(), 3.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(target->rotation, Quaternion::identity()), 27.0f, 0.1f);
  EXPECT_NEAR(target->angularVelocity.y, yaw, 1e-5f);
}

TEST(CarSnapshotFollowerTest, WithoutPredictionItInterpolatesWithHermiteTangents) {
  CarSnapshotFollower f;
  f.prediction = 0;
  // Every packet arrives 100 ms old, so the copy renders 100 ms in the past.
  f.PushSnapshot(5000, Moving({0, 0, 0}, 10), true, At(0.1));
  f.PushSnapshot(5100, {{0, 0, 1}, Quaternion::Euler(0, 10, 0), {0, 0, 20}, {}}, true, At(0.2));
  ASSERT_NEAR(f.smoothedAge, 0.1f, 1e-4f);
  auto target = f.Evaluate(At(0.15));
  ASSERT_TRUE(target);
  // u = 0.5 over a 0.1 s span: the mid-point plus (10 - 20) x 0.1 / 8 of tangent.
  EXPECT_NEAR(target->position.z, 0.5f - 0.125f, 1e-4f);
  EXPECT_NEAR(target->velocity.z, 15.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(target->rotation, Quaternion::identity()), 5.0f, 1e-2f);
}

TEST(CarSnapshotFollowerTest, BufferKeepsEightSnapshotsAndDropsStaleOnes) {
  CarSnapshotFollower f;
  for (int i = 0; i < 9; ++i) f.PushSnapshot(5000 + 100 * i, Moving({0, 0, static_cast<float>(i)}, 10), true, At(0.1 * i));
  EXPECT_EQ(f.snapshotCount, 8);
  EXPECT_EQ(f.snapshots[0].timeMs, 5100);
  // Same sent time again, and one from before it: neither is added.
  f.PushSnapshot(5800, Moving({0, 0, 50}, 10), true, At(0.8));
  f.PushSnapshot(5700, Moving({0, 0, 50}, 10), true, At(0.8));
  EXPECT_EQ(f.snapshots[7].state.position.z, 8.0f);
}

TEST(CarSnapshotFollowerTest, ServerTimeWrapsAndTheClockReanchorsOnDrift) {
  CarSnapshotFollower f;
  const int32_t nearWrap = std::numeric_limits<int32_t>::max() - 50;
  f.CheckClock(At(0, nearWrap));
  // 100 ms later the server time has wrapped to negative values.
  EXPECT_NEAR(f.SecondsSince(nearWrap, At(0.1, nearWrap)), 0.1f, 1e-4f);
  f.CheckClock(At(0.1, nearWrap));
  EXPECT_EQ(f.clockServerMs, nearWrap);
  // The server jumps 60 ms ahead of the local clock: a new anchor.
  ClockNow jumped = At(0.2, nearWrap);
  jumped.serverMs = static_cast<int32_t>(static_cast<uint32_t>(jumped.serverMs) + 60);
  f.CheckClock(jumped);
  EXPECT_EQ(f.clockServerMs, jumped.serverMs);
  EXPECT_EQ(f.clockLocalTime, 0.2);
  // And 60 ms behind it: a new anchor as well.
  ClockNow behind = At(0.3, nearWrap);
  behind.serverMs = static_cast<int32_t>(static_cast<uint32_t>(jumped.serverMs) + 100 - 60);
  f.CheckClock(behind);
  EXPECT_EQ(f.clockServerMs, behind.serverMs);
  EXPECT_EQ(f.clockLocalTime, 0.3);
}

// Two snapshots more than a second apart say nothing about how the car changed speed or turned in
// between: the travel model starts over from the newer one.
TEST(CarSnapshotFollowerTest, TravelIsNotSmoothedAcrossAGapOverASecond) {
  for (double gap : {0.5, 1.5}) {
    SCOPED_TRACE(gap);
    CarSnapshotFollower f;
    f.PushSnapshot(5000, Moving({0, 0, 0}, 20, {0, 0.5f, 0}), true, At(0));
    f.PushSnapshot(5000 + static_cast<int32_t>(gap * 1000), Moving({0, 0, 30}, 10), true, At(gap));
    EXPECT_EQ(f.travelSpeed, 10);
    if (gap > 1) {
      EXPECT_EQ(f.travelAcceleration, 0);
      EXPECT_EQ(f.travelYawRate, 0);
    } else {
      EXPECT_LT(f.travelAcceleration, 0) << "slowing down within a second is carried forward";
    }
  }
}

// Braking projected ahead stops the car; it never turns into driving backwards, nor the reverse.
TEST(CarSnapshotFollowerTest, ProjectedSpeedNeverReverses) {
  const struct {
    float speed, acceleration, t, expected;
  } cases[] = {{10, -20, 0.25f, 5}, {10, -20, 1, 0}, {-10, 20, 1, 0}, {-10, 20, 0.25f, -5}, {10, 5, 2, 20}};
  for (const auto& c : cases) {
    CarSnapshotFollower f;
    f.travelSpeed = c.speed;
    f.travelAcceleration = c.acceleration;
    EXPECT_EQ(f.SpeedAt(c.t), c.expected) << c.speed << " " << c.acceleration << " " << c.t;
  }
}

TEST(CarSnapshotFollowerTest, SnapsAtOnceBeyondTheSpeedScaledLimit) {
  const struct {
    float speed;
    Action action;
  } cases[] = {{2, Action::Snap}, {4, Action::Correct}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    CarSnapshotFollower f;
    f.PushSnapshot(5000, Moving({0, 0, 0}, c.speed), false, At(0));
    auto result = f.Step(Moving({6, 0, 0}, c.speed), false, 0.02f, At(0));
    EXPECT_EQ(result.action, c.action);
  }
}

TEST(CarSnapshotFollowerTest, StuckErrorsSnapOnlyWithoutProgressOrAfterAResync) {
  CarSnapshotFollower f;
  const Vector3 still;
  EXPECT_FALSE(f.ShouldSnap(2, 0, still, still, true, false, 0.0));
  EXPECT_FALSE(f.ShouldSnap(1.9f, 0, still, still, true, false, 0.5));
  EXPECT_TRUE(f.ShouldSnap(1.9f, 0, still, still, true, false, 0.8));
  // Real progress (below 90 % of the best) restarts the wait.
  f.bestStuckError = -1;
  EXPECT_FALSE(f.ShouldSnap(2, 0, still, still, true, false, 0.0));
  EXPECT_FALSE(f.ShouldSnap(1.7f, 0, still, still, true, false, 0.5));
  EXPECT_FALSE(f.ShouldSnap(1.7f, 0, still, still, true, false, 0.8));
  // Stale packets never count as stuck; an error below one unit clears the detector.
  EXPECT_FALSE(f.ShouldSnap(2, 0, still, still, false, false, 5.0));
  EXPECT_EQ(f.bestStuckError, -1);
  EXPECT_TRUE(f.ShouldSnap(2, 0, still, still, false, true, 5.0));
  EXPECT_FALSE(f.ShouldSnap(0.5f, 5, still, still, false, true, 5.0));
  // Angles: 61 degrees snaps, 15 degrees is one and a half stuck units.
  EXPECT_TRUE(f.ShouldSnap(0, 61, still, still, true, false, 6.0));
}

TEST(CarSnapshotFollowerTest, ContactWithTheLocalCarSoftensCorrectionsOncePerWindow) {
  CarSnapshotFollower f;
  f.PushSnapshot(5000, Moving({0, 0, 0}, 0), false, At(0));
  auto change = [&f](double t) {
    BodyState body = Moving({2, 0, 0}, 0);
    return (f.Step(body, false, 0.02f, At(t)).body.velocity - body.velocity).magnitude();
  };
  EXPECT_NEAR(change(0.5), 0.4f, 1e-5f);
  f.OnLocalCarContact(1.0);
  EXPECT_NEAR(change(1.1), 0.08f, 1e-5f);
  EXPECT_NEAR(change(1.31), 0.4f, 1e-5f);
  f.OnLocalCarContact(2.2);  // within 1.3 s of the first touch
  EXPECT_NEAR(change(2.25), 0.4f, 1e-5f);
  f.OnLocalCarContact(2.4);
  EXPECT_NEAR(change(2.45), 0.08f, 1e-5f);
}

TEST(CarSnapshotFollowerTest, NewSnapshotsBlendUnlessTheTargetWouldJumpOverThreeMetres) {
  CarSnapshotFollower f;
  f.PushSnapshot(5000, Moving({0, 0, 0}, 10), true, At(0));
  f.PushSnapshot(5100, Moving({0, 0, 1.5f}, 10), true, At(0.1));
  // Projection said z = 1, the new snapshot says 1.5: the target starts from where it was.
  EXPECT_NEAR(f.blendOffset.z, -0.5f, 1e-4f);
  f.PushSnapshot(5200, Moving({0, 0, 6}, 10), true, At(0.2));
  EXPECT_TRUE(f.blendOffset.Equals({}));
  // Teleport snapshots never blend.
  f.PushSnapshot(5300, Moving({0, 0, 7.5f}, 10), false, At(0.3));
  EXPECT_TRUE(f.blendOffset.Equals({}));
}

TEST(CarSnapshotFollowerTest, LongSilenceSetsAResync) {
  CarSnapshotFollower f;
  f.PushSnapshot(5000, Moving({0, 0, 0}, 10), true, At(0));
  f.PushSnapshot(5700, Moving({0, 0, 7}, 10), true, At(0.7));
  EXPECT_FALSE(f.resyncPending);
  f.PushSnapshot(6600, Moving({0, 0, 16}, 10), true, At(1.6));
  EXPECT_TRUE(f.resyncPending);
}

}  // namespace
