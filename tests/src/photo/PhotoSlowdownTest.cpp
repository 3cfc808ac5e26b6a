/*
 * Runs PhotoSlowdown against the engine's global time scale, physics simulation flag and render
 * frame interval. Begin remembers the current state and End puts it back, while the render
 * throttle is started and stopped on its own but is also released by End.
 */
#include "photo/PhotoSlowdown.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/OnDemandRendering.h"
#include "support/EngineTest.h"

using namespace Corvane::Drone::PostFX;

namespace {

class PhotoSlowdownTest : public test::EngineTest {};

TEST_F(PhotoSlowdownTest, AShotSlowsTimeAndPhysicsAndGivesBackWhatWasThere) {
  engine::Time::SetTimeScale(0.7f);
  PhotoSlowdown slowdown;
  slowdown.Begin(0, true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), PhotoSlowdown::MinTimeScale);
  EXPECT_FALSE(engine::Physics::autoSimulation());

  engine::Time::SetTimeScale(0.3f);
  slowdown.Begin(0.01f, false);  // already held: the first state stays the one to restore
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);

  // Restores the 0.7 from before the first Begin, not the 0.3 set while held.
  slowdown.End();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
  EXPECT_TRUE(engine::Physics::autoSimulation());
  slowdown.End();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);

  // A request of 5 is capped at 1.
  slowdown.Begin(5, false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(engine::Physics::autoSimulation()) << "physics left alone when not asked";
  slowdown.End();
}

TEST_F(PhotoSlowdownTest, TheCoolDownRendersEveryNthFrameUntilStoppedOrEnded) {
  using engine::render::OnDemandRendering;
  // Starting from 2 rather than 1 tells restoring the earlier interval apart from resetting it to
  // every frame.
  OnDemandRendering::SetRenderFrameInterval(2);
  PhotoSlowdown slowdown;
  slowdown.ThrottleRendering(1);
  EXPECT_FALSE(slowdown.IsThrottling()) << "1 is every frame";
  slowdown.ThrottleRendering(4);
  slowdown.ThrottleRendering(8);  // already throttling
  EXPECT_EQ(OnDemandRendering::renderFrameInterval(), 4);
  slowdown.StopThrottlingRendering();
  EXPECT_EQ(OnDemandRendering::renderFrameInterval(), 2);
  slowdown.ThrottleRendering(4);
  slowdown.End();
  EXPECT_EQ(OnDemandRendering::renderFrameInterval(), 2) << "ending stops the throttle, held or not";
}

}  // namespace
