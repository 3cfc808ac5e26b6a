#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// FNV-1a over the bits of every value mixed in, so a change of one bit anywhere shows.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Mix(uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
      value ^= (bits >> (8 * i)) & 0xffu;
      value *= 1099511628211ull;
    }
  }
  void Mix(float f) { Mix(std::bit_cast<uint32_t>(f)); }
  void Mix(const Vector3& v) {
    Mix(v.x);
    Mix(v.y);
    Mix(v.z);
  }
  void Mix(const Quaternion& q) {
    Mix(q.x);
    Mix(q.y);
    Mix(q.z);
    Mix(q.w);
  }
};

// Mixes in everything a contact hook hears.
struct Ear : MonoBehaviour {
  Hash* hash = nullptr;
  void Hear(const Collision& c, uint32_t phase) {
    hash->Mix(phase);
    hash->Mix(c.impulse);
    hash->Mix(c.relativeVelocity);
    for (int i = 0; i < c.contactCount(); ++i) {
      hash->Mix(c.GetContact(i).point);
      hash->Mix(c.GetContact(i).normal);
      hash->Mix(c.GetContact(i).separation);
    }
  }
  void OnCollisionEnter(const Collision& c) override { Hear(c, 0); }
  void OnCollisionStay(const Collision& c) override { Hear(c, 1); }
  void OnCollisionExit(const Collision& c) override { Hear(c, 2); }
};

class ReplayTest : public test::EngineTest {
 protected:
  template <class Shape>
  Rigidbody* Body(Vector3 at, Quaternion q, float mass, bool listens) {
    auto* go = GameObject::Create("Body");
    go->transform()->SetPositionAndRotation(at, q);
    go->AddComponent<Shape>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    if (listens) go->AddComponent<Ear>()->hash = &hash;
    bodies.push_back(body);
    return body;
  }

  Hash hash;
  std::vector<Rigidbody*> bodies;
};

// A seeded scene that leans on every part of a step: tilted boxes that pile up, settle and sleep,
// balls and capsules thrown into them, two cars meeting at an angle, a kinematic pusher ploughing
// through, and queries around the pusher each step. The hash of every body's state, of everything
// the hooks heard and of what the queries found is pinned: a change to the step that moves any of
// them by one bit fails here.
TEST_F(ReplayTest, ASeededPileStepsToThePinnedOutcome) {
  Physics::SetAutoSimulation(false);
  auto* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  for (int i = 0; i < 60; ++i) {
    Vector3 at(static_cast<float>(i % 6) * 1.1f - 3, 0.5f + static_cast<float>(i / 18) * 1.05f + static_cast<float>(i % 3) * 0.02f,
               static_cast<float>((i / 6) % 3) * 1.3f);
    Quaternion q = Quaternion::Euler(static_cast<float>(i * 7 % 20) - 10, static_cast<float>(i * 13 % 90),
                                     static_cast<float>(i * 3 % 10) - 5);
    Body<BoxCollider>(at, q, 1 + static_cast<float>(i % 4), i % 2 == 0);
  }
  for (int i = 0; i < 10; ++i) {
    Vector3 at(-10.0f + static_cast<float>(i) * 2, 1.0f + static_cast<float>(i % 3), 8);
    Rigidbody* b = i % 2 ? Body<SphereCollider>(at, Quaternion::identity(), 2, true)
                         : Body<CapsuleCollider>(at, Quaternion::identity(), 2, true);
    b->SetVelocity({static_cast<float>(i % 3) - 1, 0, -6});
  }
  Rigidbody* carA = Body<BoxCollider>({20, 0.8f, 0}, Quaternion::identity(), 1500, true);
  carA->GetComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.5f});
  carA->SetVelocity({0, 0, 20});
  Rigidbody* carB = Body<BoxCollider>({21, 0.8f, 30}, Quaternion::Euler(0, 160, 0), 1200, true);
  carB->GetComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.5f});
  carB->SetVelocity({-2, 0, -18});
  Rigidbody* pusher = Body<BoxCollider>({-20, 1, 1}, Quaternion::identity(), 10, true);
  pusher->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
  pusher->SetIsKinematic(true);
  Physics::SyncTransforms();

  Collider* found[8];
  RaycastHit hits[4];
  int sleepers = 0;
  for (int step = 0; step < 600; ++step) {
    pusher->MovePosition(pusher->position() + Vector3(0.12f, 0, 0));
    Physics::Simulate(0.02f);
    for (Rigidbody* b : bodies) {
      hash.Mix(b->position());
      hash.Mix(b->rotation());
      hash.Mix(b->velocity());
      hash.Mix(b->angularVelocity());
      hash.Mix(static_cast<uint32_t>(b->IsSleeping()));
    }
    int n = Physics::OverlapBoxNonAlloc(pusher->position(), {2, 1.5f, 2}, found);
    hash.Mix(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) hash.Mix(found[i]->transform()->position());
    n = Physics::RaycastNonAlloc(pusher->position() + Vector3(0, 5, 3), Vector3::down(), hits);
    hash.Mix(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) hash.Mix(hits[i].point);
    if (step == 599)
      for (Rigidbody* b : bodies) sleepers += b->IsSleeping();
  }
  // The scene does what it is meant to: the pile came to rest and the pusher left it behind.
  EXPECT_GT(sleepers, 20);
  EXPECT_GT(pusher->position().x, 50.0f);
  EXPECT_EQ(hash.value, 0x0881a9485eeed978ull) << std::hex << hash.value;
}

}  // namespace
