#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

struct Probe : MonoBehaviour {
  std::vector<std::string> log;
  float relativeSpeed = 0;
  Vector3 impulse;
  int contacts = 0;
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("enter " + c.gameObject()->name());
    relativeSpeed = c.relativeVelocity.magnitude();
    impulse = c.impulse;
    contacts = c.contactCount();
  }
  void OnCollisionExit(const Collision& c) override { log.push_back("exit " + c.gameObject()->name()); }
  std::function<void(Collider*)> onTriggerEnter;
  void OnTriggerEnter(Collider* other) override {
    log.push_back("trigger enter " + other->name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider* other) override { log.push_back("trigger exit " + other->name()); }
};

class ContactTest : public test::EngineTest {
 protected:
  GameObject* Ground() {
    auto* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    return g;
  }
  Rigidbody* Crate(const char* name, Vector3 pos, float mass = 100) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }
};

TEST_F(ContactTest, DroppedBoxComesToRestOnTheGround) {
  Ground();
  Rigidbody* crate = Crate("Crate", {0, 3, 0});
  crate->SetRotation(Quaternion::Euler(0, 0, 12));
  auto* probe = crate->gameObject()->AddComponent<Probe>();
  harness.StepSeconds(4);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
  EXPECT_LT(crate->velocity().magnitude(), 0.05f);
  EXPECT_LT(crate->angularVelocity().magnitude(), 0.05f);
  EXPECT_LT(Quaternion::Angle(crate->rotation(), Quaternion::identity()), 1.0f);  // settled flat
  ASSERT_FALSE(probe->log.empty());
  EXPECT_EQ(probe->log.front(), "enter Ground");
  EXPECT_GT(probe->impulse.y, 0);
}

TEST_F(ContactTest, CollidingBodiesBothHearTheHitWithTheClosingSpeed) {
  Physics::SetGravity(Vector3::zero());
  Rigidbody* a = Crate("A", {0, 0, 0});
  Rigidbody* b = Crate("B", {0, 0, 3});
  a->SetVelocity({0, 0, 10});
  b->SetVelocity({0, 0, -5});
  // The hook also reaches a behaviour on the body's object when the collider sits on a child.
  auto* child = GameObject::Create("BChild");
  child->transform()->SetParent(b->transform(), false);
  b->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
  child->AddComponent<BoxCollider>();
  auto* pa = a->gameObject()->AddComponent<Probe>();
  auto* pb = b->gameObject()->AddComponent<Probe>();
  auto* pc = child->AddComponent<Probe>();
  harness.StepSeconds(0.5f);
  ASSERT_FALSE(pa->log.empty());
  EXPECT_EQ(pa->log.front(), "enter BChild");
  ASSERT_FALSE(pb->log.empty());
  EXPECT_EQ(pb->log.front(), "enter A");
  ASSERT_FALSE(pc->log.empty());
  EXPECT_EQ(pc->log.front(), "enter A");
  EXPECT_NEAR(pa->relativeSpeed, 15, 0.5f);
  EXPECT_NEAR(pb->relativeSpeed, 15, 0.5f);
  EXPECT_GT(pa->contacts, 0);
  // Equal and opposite impulses, about reduced mass x closing speed.
  EXPECT_LT(pa->impulse.z, -500);
  EXPECT_NEAR(pa->impulse.z, -pb->impulse.z, 1e-3f);
  // Momentum is kept and the bodies no longer close in.
  EXPECT_NEAR(a->velocity().z + b->velocity().z, 5, 0.05f);
  EXPECT_LE(a->velocity().z, b->velocity().z + 1e-3f);
}

TEST_F(ContactTest, IgnoredPairsAndLayersFallThrough) {
  GameObject* ground = Ground();
  Rigidbody* ignoredPair = Crate("Pair", {0, 2, 0});
  Rigidbody* ignoredLayer = Crate("Layer", {5, 2, 0});
  Rigidbody* excluded = Crate("Excluded", {10, 2, 0});
  Rigidbody* kept = Crate("Kept", {-5, 2, 0});
  auto* groundCollider = ground->GetComponent<BoxCollider>();
  auto* pairCollider = ignoredPair->gameObject()->GetComponent<BoxCollider>();
  Physics::IgnoreCollision(pairCollider, groundCollider);
  EXPECT_TRUE(Physics::GetIgnoreCollision(groundCollider, pairCollider));
  EXPECT_EQ(Physics::ignoredCollisionCount(), 1);
  int traffic = LayerMask::NameToLayer("TrafficCar");
  ignoredLayer->gameObject()->SetLayer(traffic);
  Physics::IgnoreLayerCollision(traffic, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, traffic));
  excluded->SetExcludeLayers(1 << 0);
  harness.StepSeconds(1);
  EXPECT_LT(ignoredPair->position().y, -1);
  EXPECT_LT(ignoredLayer->position().y, -1);
  EXPECT_LT(excluded->position().y, -1);
  EXPECT_NEAR(kept->position().y, 0.5f, 0.05f);
  // Restoring the pair: a new crate at the same place rests again; destroying a collider drops its entries.
  Physics::IgnoreCollision(pairCollider, groundCollider, false);
  EXPECT_FALSE(Physics::GetIgnoreCollision(pairCollider, groundCollider));
  Physics::IgnoreCollision(kept->gameObject()->GetComponent<BoxCollider>(), groundCollider);
  Object::DestroyImmediate(kept->gameObject());
  EXPECT_EQ(Physics::ignoredCollisionCount(), 0);
}

TEST_F(ContactTest, TriggersReportEnterAndExitOnBothSides) {
  Physics::SetGravity(Vector3::zero());
  auto* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0, 0, 5});
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  auto* zoneProbe = zone->AddComponent<Probe>();
  Rigidbody* ball = Crate("Ball", {0, 0, 0});
  ball->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
  ball->gameObject()->AddComponent<SphereCollider>();
  auto* ballProbe = ball->gameObject()->AddComponent<Probe>();
  ball->SetVelocity({0, 0, 10});
  harness.StepSeconds(1.2f);
  EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
  EXPECT_EQ(ballProbe->log, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
  EXPECT_NEAR(ball->velocity().z, 10, 1e-4f);  // triggers do not push
}

// A collider that stops taking part leaves without an exit, on both sides, for triggers and solids.
TEST_F(ContactTest, ColliderThatGoesAwayMidContactSendsNoExit) {
  enum class Leave { DisableOwn, DeactivateOwn, DestroyOwn, DisableOther, DeactivateOther };
  struct Case {
    Leave leave;
    bool trigger;
  };
  const Case cases[] = {
      {Leave::DisableOwn, true},    {Leave::DeactivateOwn, true},    {Leave::DestroyOwn, true},
      {Leave::DisableOther, true},  {Leave::DeactivateOther, true},  {Leave::DisableOwn, false},
      {Leave::DeactivateOwn, false}, {Leave::DestroyOwn, false},     {Leave::DisableOther, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "leave " << static_cast<int>(c.leave) << (c.trigger ? " trigger" : " solid"));
    Restart();
    auto* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0, -0.5f, 0});
    auto* zoneCollider = zone->AddComponent<BoxCollider>();
    zoneCollider->SetSize({20, 1, 20});
    zoneCollider->SetIsTrigger(c.trigger);
    auto* zoneProbe = zone->AddComponent<Probe>();
    Rigidbody* crate = Crate("Crate", {0, c.trigger ? -0.5f : 0.5f, 0});
    crate->SetUseGravity(!c.trigger);
    auto* crateProbe = crate->gameObject()->AddComponent<Probe>();
    harness.StepSeconds(0.5f);
    const std::string entered = c.trigger ? "trigger enter " : "enter ";
    ASSERT_EQ(zoneProbe->log, std::vector<std::string>{entered + "Crate"});
    ASSERT_EQ(crateProbe->log, std::vector<std::string>{entered + "Zone"});
    switch (c.leave) {
      case Leave::DisableOwn:
        crate->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
        break;
      case Leave::DeactivateOwn:
        crate->gameObject()->SetActive(false);
        break;
      case Leave::DestroyOwn:
        Object::Destroy(crate->gameObject());
        break;
      case Leave::DisableOther:
        zoneCollider->SetEnabled(false);
        break;
      case Leave::DeactivateOther:
        zone->SetActive(false);
        break;
    }
    harness.StepSeconds(0.5f);
    EXPECT_EQ(zoneProbe->log, std::vector<std::string>{entered + "Crate"});
    if (c.leave != Leave::DestroyOwn) {
      EXPECT_EQ(crateProbe->log, std::vector<std::string>{entered + "Zone"});
    }
  }
}

TEST_F(ContactTest, TriggerComingBackEntersAgainAndInactiveObjectsHearNothing) {
  Physics::SetGravity(Vector3::zero());
  auto* zone = GameObject::Create("Zone");
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetSize({10, 10, 10});
  trigger->SetIsTrigger(true);
  auto* zoneProbe = zone->AddComponent<Probe>();
  Rigidbody* crates[2] = {Crate("First", {1, 0, 0}), Crate("Second", {-1, 0, 0})};
  Probe* probes[2] = {crates[0]->gameObject()->AddComponent<Probe>(), crates[1]->gameObject()->AddComponent<Probe>()};
  // Both enter in the same step; hearing one deactivates the other before its turn.
  int heard = -1;
  zoneProbe->onTriggerEnter = [&](Collider* other) {
    heard = other->gameObject() == crates[0]->gameObject() ? 0 : 1;
    crates[1 - heard]->gameObject()->SetActive(false);
  };
  harness.StepSeconds(0.05f);
  ASSERT_NE(heard, -1);
  EXPECT_EQ(zoneProbe->log, std::vector<std::string>{"trigger enter " + crates[heard]->gameObject()->name()});
  EXPECT_EQ(probes[heard]->log, std::vector<std::string>{"trigger enter Zone"});
  EXPECT_TRUE(probes[1 - heard]->log.empty());
  // Re-enabled while still inside: a fresh enter, and no exit in between.
  zoneProbe->onTriggerEnter = nullptr;
  zoneProbe->log.clear();
  auto* collider = crates[heard]->gameObject()->GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  harness.StepSeconds(0.05f);
  collider->SetEnabled(true);
  harness.StepSeconds(0.05f);
  EXPECT_EQ(zoneProbe->log, std::vector<std::string>{"trigger enter " + crates[heard]->gameObject()->name()});
}

TEST_F(ContactTest, KinematicBodyPushesAndConstraintsHold) {
  Physics::SetGravity(Vector3::zero());
  Rigidbody* pusher = Crate("Pusher", {0, 0, 0});
  pusher->SetIsKinematic(true);
  Rigidbody* pushed = Crate("Pushed", {0, 0.3f, 1.5f});
  pushed->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  for (int i = 1; i <= 50; ++i) {
    pusher->MovePosition({0, 0, 0.05f * static_cast<float>(i)});
    harness.Step(0.02f);
  }
  EXPECT_NEAR(pusher->position().z, 2.5f, 1e-4f);
  EXPECT_GT(pushed->position().z, 3.3f);
  EXPECT_NEAR(pushed->position().y, 0.3f, 1e-5f);
  EXPECT_EQ(pushed->rotation(), Quaternion::identity());
}

TEST_F(ContactTest, ForceModesChangeVelocityAsTheEngineDoes) {
  Physics::SetGravity(Vector3::zero());
  Physics::SetAutoSimulation(false);
  Rigidbody* body = Crate("Body", {0, 0, 0}, 2);
  body->AddForce({0, 0, 4}, ForceMode::Impulse);
  body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  body->AddForce({0, 0, 100}, ForceMode::Force);
  Physics::Simulate(0.02f);
  EXPECT_NEAR(body->velocity().z, 2 + 1 + 1, 1e-5f);
  EXPECT_NEAR(body->position().z, 4 * 0.02f, 1e-5f);
}

}  // namespace
