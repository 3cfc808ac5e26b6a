/*
 * Simulates a long drive and checks after every frame that the pool keeps its count and that a
 * newly placed car does not overlap another. The camera alone is moved by the test; the pool
 * answers by moving cars from one end of its window to the other.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/math/Random.h"
#include "scenarios/TrafficScene.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

using engine::Vector3;

class TrafficRunTest : public test::EngineTest {};

// Compares the boxes on the ground plane only and ignores height. They must intrude by more than
// the slack on both x and z: an edge at 2.000 against one at 1.995 still counts as touching.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  // Boxes that only touch are not on top of each other.
  const float slack = 0.01f;
  Vector3 lo = a.min(), hi = a.max(), blo = b.min(), bhi = b.max();
  return lo.x < bhi.x - slack && hi.x > blo.x + slack && lo.z < bhi.z - slack && hi.z > blo.z + slack;
}

// Five minutes of driving past 40 cars, first faster than the traffic (cars fall behind and
// come back ahead), then slower (cars run ahead and come back behind).
TEST_F(TrafficRunTest, FiveMinutesNeverPlaceACarOnAnotherAndKeepTheCount) {
  engine::Random::InitState(2024);
  test::SetRunTraffic(40, 100, 100);
  test::TrafficScene scene;
  scene.race->gameStarted = true;
  harness.SetDelta(0.02f);
  harness.Step();
  ASSERT_EQ(scene.pool->_trafficCars.size(), 40u);

  std::map<const LN_TrafficCar*, Vector3> last;
  int placements = 0, driving = 0;
  // 50 frames a second at the 0.02 s step, 15000 in all.
  const int frames = 5 * 60 * 50;
  for (int frame = 0; frame < frames; ++frame) {
    // The traffic's 100 km/h is about 27.8 m/s, between the two camera speeds.
    float cameraSpeed = frame < frames / 2 ? 38.0f : 18.0f;
    auto* camera = scene.camera->transform();
    camera->SetPosition(camera->position() + Vector3(0, 0, cameraSpeed * harness.delta()));
    harness.Step();
    ASSERT_EQ(scene.pool->_trafficCars.size(), 40u) << "frame " << frame;
    auto cars = scene.DrivingCars();
    driving += static_cast<int>(cars.size());
    for (LN_TrafficCar* car : cars) {
      Vector3 now = car->transform()->position();
      auto seen = last.find(car);
      // Driving moves a car by well under a unit a frame, so a jump of over 50 can only be a new
      // placement. A car seen for the first time counts as well.
      bool placed = seen == last.end() || std::abs(now.z - seen->second.z) > 50;
      last[car] = now;
      if (!placed) continue;
      ++placements;
      engine::Bounds box = car->bodyCollider->bounds();
      for (LN_TrafficCar* other : cars) {
        if (other == car) continue;
        ASSERT_FALSE(Overlap(box, other->bodyCollider->bounds()))
              << "frame " << frame << ": a car placed at z " << now.z << " on another at "
              << other->transform()->position().z;
      }
    }
  }
  EXPECT_GT(placements, 100) << "the window never moved cars";
  // Integer division, so the average has to reach 31 of the 40.
  EXPECT_GT(driving / frames, 30) << "most cars should be driving, not parked";
}

}  // namespace
