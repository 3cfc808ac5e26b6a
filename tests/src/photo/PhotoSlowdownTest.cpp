#include "photo/PhotoSlowdown.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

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

  slowdown.End();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
  EXPECT_TRUE(engine::Physics::autoSimulation());
  slowdown.End();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);

  slowdown.Begin(5, false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(engine::Physics::autoSimulation()) << "physics left alone when not asked";
  slowdown.End();
}

}  // namespace
