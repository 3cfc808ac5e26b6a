/*
 * Checks who may change a car's body in a networked game: the client that controls the car can
 * dent and repair it, while hits on a peer's car and repair calls from a peer leave the mesh
 * alone. The fixture registers one car prefab; the tests host a game with a scripted peer, spawn
 * cars from that prefab and compare copied vertex arrays. Damage runs in jobs, so the tests step
 * the harness until the component is initialized or no longer busy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DamageTestCar.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "support/NetworkTestSupport.h"

namespace {

using CarDamage::VehicleDamage;
using engine::GameObject;
using engine::Vector3;
using engine::net::NetworkArgs;
using engine::net::NetworkClient;
using engine::net::NetworkView;

class VehicleDamageOnlineTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // The model is built once, when the lambda is created, so cars spawned from this prefab start
    // from the same mesh.
    engine::net::NetworkPrefabPool::Add({"DentCar", [model = test::BodyModel()](GameObject& root) {
                                           root.AddComponent<NetworkView>();
                                           test::FitDamageCar(root, model);
                                         }});
  }
  // This is a reference, so a caller that needs the shape from before a hit must copy it, as the
  // const auto locals below do.
  static const std::vector<Vector3>& Body(GameObject& car) {
    return car.GetComponentInChildren<engine::render::MeshFilter>()->sharedMesh->vertices();
  }
};

TEST_F(VehicleDamageOnlineTest, OnlyTheClientThatControlsTheCarDentsIt) {
  engine::net::ScriptedPeer alice("Alice");
  GameHostsWith({&alice});
  const int theirs = alice.PublishCar("DentCar", [](double) { return NetworkArgs{}; });
  // The peer's car shows up here only after its spawn has been processed, so the view is polled
  // before it is dereferenced.
  ASSERT_TRUE(Until([&] { return NetworkView::Find(theirs) != nullptr; }));
  GameObject* other = NetworkView::Find(theirs)->gameObject();
  GameObject* mine = NetworkClient::Instantiate("DentCar", {6, 0, 0}, engine::Quaternion::identity());
  ASSERT_NE(mine, nullptr);
  ASSERT_FALSE(NetworkView::Find(theirs)->IsMine());
  auto* myDamage = mine->GetComponent<VehicleDamage>();
  auto* theirDamage = other->GetComponent<VehicleDamage>();
  ASSERT_TRUE(test::StepWhileJobsRun(harness, [&] { return myDamage->IsInitialized(); }));

  const auto theirShape = Body(*other), myShape = Body(*mine);
  // The peer's car is hit in two ways, and neither may get past the ownership check. The point is
  // converted from the car's local space to world space.
  test::HitFront(*theirDamage, 30);
  theirDamage->ApplyDamage(other->transform()->TransformPoint({0, 0.8f, 2.2f}), Vector3(0, 0, -30));
  test::HitFront(*myDamage, 30);
  ASSERT_TRUE(test::StepWhileJobsRun(harness, [&] { return !myDamage->IsBusy(); }));
  EXPECT_NE(Body(*mine), myShape);
  EXPECT_EQ(Body(*other), theirShape) << "another player's car is dented on that player's client";
  // The peer's car is not even prepared for damage here, although enough steps passed for the
  // local one to finish.
  EXPECT_FALSE(theirDamage->IsInitialized());
}

TEST_F(VehicleDamageOnlineTest, OnlyTheCarsDriverMayRepairItFromAfar) {
  engine::net::ScriptedPeer alice("Alice");
  GameHostsWith({&alice});
  GameObject* mine = NetworkClient::Instantiate("DentCar", {}, engine::Quaternion::identity());
  auto* damage = mine->GetComponent<VehicleDamage>();
  ASSERT_TRUE(test::StepWhileJobsRun(harness, [&] { return damage->IsInitialized(); }));
  const auto original = Body(*mine);
  test::HitFront(*damage, 30);
  ASSERT_TRUE(test::StepWhileJobsRun(harness, [&] { return !damage->IsBusy(); }));
  const auto dented = Body(*mine);
  ASSERT_NE(dented, original);

  const int view = mine->GetComponent<NetworkView>()->ViewID();
  // The peer must know the view first; otherwise the call could fail for want of a target and the
  // next check would prove nothing.
  ASSERT_TRUE(Until([&] { return alice.peer().HasView(view); }));
  alice.peer().SendRpc(view, "RepairRPC", engine::net::RpcTarget::All);
  // An ignored call gives no signal to wait for, so half a second is left for it to arrive.
  harness.StepSeconds(0.5f);
  EXPECT_EQ(Body(*mine), dented) << "a call from another player is ignored";
  mine->GetComponent<NetworkView>()->Rpc("RepairRPC", engine::net::RpcTarget::All);
  ASSERT_TRUE(Until([&] { return Body(*mine) == original; }));
}

}  // namespace
