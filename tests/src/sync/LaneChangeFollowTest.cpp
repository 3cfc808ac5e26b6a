// A copy follows an owner's lane change through the car-state packet over a lossy, jittery
// link: quantised on the wire, late by 100 +- 20 ms, 5 % of packets lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"
#include "sync/CarSnapshotFollower.h"
#include "sync/PlayerCarPacket.h"
#include "sync/QuaternionSyncItem.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Fifty steps a second; the 500 steps of the test cover 10 s, so the lane change from 3 s to 6 s
// has straight driving on both sides.
constexpr double kStep = 0.02;
constexpr int kStepsPerTick = 5;  // ten packets a second
constexpr float kSpeed = 25;
constexpr float kLaneWidth = 3.7f;
constexpr double kChangeStart = 3, kChangeTime = 3;

// The owner's path: straight, a smooth change of one lane to the right, straight again.
BodyState OwnerAt(double t) {
  // Clamping holds the car in its lane before and after the change: x is 0 up to 3 s, 1.85 m at
  // 4.5 s (u = 0.5) and 3.7 m from 6 s on.
  double u = std::clamp((t - kChangeStart) / kChangeTime, 0.0, 1.0);
  // Needed for the acceleration above all: at the clamped ends cos(pi * u) is 1 or -1, so without
  // this factor a car driving straight would report a yaw rate.
  double inChange = t > kChangeStart && t < kChangeStart + kChangeTime ? 1.0 : 0.0;
  const double pi = 3.141592653589793;
  double x = kLaneWidth * (1 - std::cos(pi * u)) / 2;
  double vx = inChange * kLaneWidth * pi / (2 * kChangeTime) * std::sin(pi * u);
  double ax = inChange * kLaneWidth * pi * pi / (2 * kChangeTime * kChangeTime) * std::cos(pi * u);
  double heading = std::atan2(vx, kSpeed);
  // Time derivative of atan(vx / kSpeed), so the heading and the yaw rate sent in one packet
  // agree. It peaks near 0.08 rad/s as the change begins.
  double yawRate = kSpeed * ax / (kSpeed * kSpeed + vx * vx);
  return {{static_cast<float>(x), 0.5f, static_cast<float>(kSpeed * t)},
          Quaternion::Euler(0, static_cast<float>(heading * 57.29577951308232), 0),
          {static_cast<float>(vx), 0, kSpeed},
          {0, static_cast<float>(yawRate), 0}};
}

// The send time travels beside the bytes, because the follower is given the server time of sending
// and not that of arrival.
struct InFlight {
  double arrival;
  int32_t sentMs;
  std::vector<uint8_t> bytes;
};

TEST(LaneChangeFollowTest, CopyStaysCloseAndNeverSnapsOverALossyLink) {
  // A fixed seed repeats the same delays and losses on each run.
  engine::RandomGenerator link(31);
  PlayerCarPacket owner(true, true), copy(true, true);
  CarSnapshotFollower follower;
  std::vector<uint8_t> buffer;
  ByteWriter writer(buffer);
  std::deque<InFlight> inFlight;
  const int32_t serverBase = 123456;

  BodyState body = OwnerAt(0);
  int snaps = 0, lost = 0, sent = 0;
  float worstDistance = 0, worstAngle = 0;
  for (int step = 0; step < 500; ++step) {
    double t = step * kStep;
    ClockNow now{t, t, serverBase + static_cast<int32_t>(std::lround(t * 1000))};
    if (step % kStepsPerTick == 0) {
      owner.current.body = OwnerAt(t);
      owner.current.gas = 0.6f;
      writer.Clear();
      if (owner.Send(writer)) {
        ++sent;
        double delay = 0.1 + link.Range(-0.02f, 0.02f);
        // A lost packet was still serialised, so the owner counts its values as sent; the copy has
        // to bridge the gap until a later packet.
        if (link.value() < 0.05f) {
          ++lost;
        } else {
          inFlight.push_back({t + delay, now.serverMs, buffer});
        }
      }
    }
    follower.CheckClock(now);
    std::sort(inFlight.begin(), inFlight.end(), [](const InFlight& a, const InFlight& b) { return a.arrival < b.arrival; });
    while (!inFlight.empty() && inFlight.front().arrival <= t) {
      ByteReader reader(inFlight.front().bytes);
      ASSERT_TRUE(copy.Receive(reader));
      follower.PushSnapshot(inFlight.front().sentMs, copy.received.body, true, now);
      inFlight.pop_front();
    }

    auto result = follower.Step(body, false, static_cast<float>(kStep), now);
    if (result.action == CarSnapshotFollower::Action::Snap) ++snaps;
    if (result.action != CarSnapshotFollower::Action::None) body = result.body;
    // The copy's body moves on its velocities until the next step.
    body.position += body.velocity * static_cast<float>(kStep);
    Vector3 w = body.angularVelocity;
    if (w.magnitude() > 1e-6f)
      body.rotation = Quaternion::AngleAxis(w.magnitude() * static_cast<float>(kStep) * 57.29578f, w) * body.rotation;

    // The first second is left out of the measurement, as the first packet needs about 100 ms to
    // arrive and the follower has to settle.
    if (t > 1) {
      // The body has just been moved one step ahead, so it is compared with the owner's pose at
      // the end of this step.
      BodyState truth = OwnerAt(t + kStep);
      worstDistance = std::max(worstDistance, Vector3::Distance(truth.position, body.position));
      worstAngle = std::max(worstAngle, QuaternionSyncItem::AngleBetween(truth.rotation, body.rotation));
    }
  }
  // Without a lost packet the run would not test what the name promises.
  EXPECT_GT(lost, 0);
  EXPECT_GT(sent, 90);
  EXPECT_EQ(snaps, 0);
  // Within one stuck unit (1 m, 10 degrees): the stuck rule never has a reason to act.
  EXPECT_LT(worstDistance, 1.0f);
  EXPECT_LT(worstAngle, 10.0f);
}

}  // namespace
