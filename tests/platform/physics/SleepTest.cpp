#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

struct StayCounter : MonoBehaviour {
  int stays = 0;
  void OnCollisionStay(const Collision&) override { ++stays; }
};

class SleepTest : public test::EngineTest {
 protected:
  BoxCollider* Ground() {
    auto* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize({50, 1, 50});
    return box;
  }
  Rigidbody* Crate(const char* name, Vector3 pos) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(50);
    return body;
  }
};

TEST_F(SleepTest, RestingCrateSleepsStaysPutAndHearsNoStay) {
  Ground();
  Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
  auto* counter = crate->gameObject()->AddComponent<StayCounter>();
  EXPECT_FALSE(crate->IsSleeping());
  ASSERT_TRUE(harness.StepUntil([&] { return crate->IsSleeping(); }, 120));
  EXPECT_EQ(crate->velocity(), Vector3::zero());
  int staysWhenAsleep = counter->stays;
  Vector3 rest = crate->position();
  harness.StepSeconds(2);
  EXPECT_TRUE(crate->IsSleeping());
  EXPECT_EQ(counter->stays, staysWhenAsleep);
  // A sleeper must not creep, not even below the approximate equality.
  EXPECT_EQ(crate->position().y, rest.y);
  EXPECT_EQ(crate->position().x, rest.x);
}

TEST_F(SleepTest, EachWakeRuleWakesASleeper) {
  enum class Wake { Force, Velocity, ZeroVelocity, PoseWrite, TransformMove, GroundDisabled, GroundDestroyed, Hit };
  struct Case {
    const char* name;
    Wake wake;
    bool wakes;
  };
  const Case cases[] = {
      {"force", Wake::Force, true},
      {"velocity", Wake::Velocity, true},
      {"zero velocity", Wake::ZeroVelocity, false},
      {"pose write", Wake::PoseWrite, true},
      {"transform moved", Wake::TransformMove, true},
      {"ground disabled", Wake::GroundDisabled, true},
      {"ground destroyed", Wake::GroundDestroyed, true},
      {"hit by a falling crate", Wake::Hit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    BoxCollider* ground = Ground();
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    ASSERT_TRUE(harness.StepUntil([&] { return crate->IsSleeping(); }, 120));
    Rigidbody* falling = nullptr;
    switch (c.wake) {
      case Wake::Force:
        crate->AddForce({0, 0, 10});
        break;
      case Wake::Velocity:
        crate->SetVelocity({1, 0, 0});
        break;
      case Wake::ZeroVelocity:
        crate->SetVelocity(Vector3::zero());
        break;
      case Wake::PoseWrite:
        crate->SetPosition({0, 2, 0});
        break;
      case Wake::TransformMove:
        crate->transform()->SetPosition({0, 2, 0});
        break;
      case Wake::GroundDisabled:
        ground->SetEnabled(false);
        break;
      case Wake::GroundDestroyed:
        Object::Destroy(ground->gameObject());
        break;
      case Wake::Hit:
        falling = Crate("Falling", {0, 2, 0});
        break;
    }
    bool woke = harness.StepUntil([&] { return !crate->IsSleeping(); }, 60);
    EXPECT_EQ(woke, c.wakes);
    if (c.wake == Wake::GroundDisabled || c.wake == Wake::GroundDestroyed) {
      harness.StepSeconds(0.5f);
      EXPECT_LT(crate->position().y, 0);  // nothing holds it up any more
    }
    if (falling) {
      harness.StepSeconds(3);
      EXPECT_NEAR(falling->position().y, 1.5f, 0.05f);  // landed on the crate, not through it
    }
  }
}

TEST_F(SleepTest, StackSleepsTogetherAndWakesTogether) {
  Ground();
  Rigidbody* bottom = Crate("Bottom", {0, 0.5f, 0});
  Rigidbody* top = Crate("Top", {0, 1.5f, 0});
  ASSERT_TRUE(harness.StepUntil([&] { return bottom->IsSleeping() || top->IsSleeping(); }, 300));
  EXPECT_TRUE(bottom->IsSleeping());
  EXPECT_TRUE(top->IsSleeping());
  // Pulling the bottom crate out wakes the one resting on it, which then drops onto the ground.
  bottom->SetPosition({5, 0.5f, 0});
  harness.StepSeconds(2);
  EXPECT_NEAR(top->position().y, 0.5f, 0.05f);
}

}  // namespace
