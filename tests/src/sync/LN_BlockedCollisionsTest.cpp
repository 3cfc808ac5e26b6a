/*
 * Checks that blocking a player switches off collisions between the two players' cars, and that
 * unblocking restores them once the cars are apart. The game hosts a room with a scripted peer;
 * block list changes travel through the "noHit" player property, which the component reads to
 * decide which pairs to ignore. Network effects take some frames to arrive, so the tests poll with
 * Until or step the harness before they check.
 */
#include "sync/LN_BlockedCollisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/BlockList.h"
#include "community/PlayerId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::Vector3;
namespace net = engine::net;

// Serves both as the peer's published id property and as the entry in the lists, which must match
// for a block to take effect.
const std::string kPeerId = "0123456789abcdef0123456789abcdef";

// Kinematic and without gravity, so that overlapping cars stay where the test puts them. The 2 m
// width of the box is what the gap figures below rest on.
engine::Prefab BlockCarPrefab() {
  return {"BlockCar", [](engine::GameObject& root) {
            root.AddComponent<net::NetworkView>();
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetIsKinematic(true);
            root.AddComponent<engine::BoxCollider>()->SetSize({2, 1.4f, 4.4f});
            root.AddComponent<engine::vehicle::VehicleController>();
          }};
}

class LN_BlockedCollisionsTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    net::NetworkPrefabPool::Add(BlockCarPrefab());
  }

  // The game's car and the peer's copy, both tracked.
  void TwoCars(net::ScriptedPeer& peer) {
    GameHostsWith({&peer});
    Moderation::PlayerId::Publish();
    peer.peer().SetPlayerProperties(*peer.peer().LocalPlayer(), {{std::string(Moderation::PlayerId::PropertyKey), kPeerId}});
    LN_BlockedCollisions::Create();
    mine = net::NetworkClient::Instantiate("BlockCar", {0, 0, 0}, engine::Quaternion::identity());
    int id = peer.PublishCar("BlockCar", [](double) { return net::NetworkArgs{}; });
    // The peer's car exists here once its network view has arrived; looking it up earlier would
    // give null.
    ASSERT_TRUE(Until([&] { return net::NetworkView::Find(id) != nullptr; }));
    theirs = net::NetworkView::Find(id)->gameObject();
    // Offsets of 1 m are less than the box's 2 m width and 4.4 m length, so the cars start out
    // overlapping.
    theirs->transform()->SetPosition({1, 0, 1});
    harness.StepFrames(5);
  }

  bool Ignored() const {
    return engine::Physics::GetIgnoreCollision(mine->GetComponent<engine::BoxCollider>(),
                                               theirs->GetComponent<engine::BoxCollider>());
  }

  engine::GameObject* mine = nullptr;
  engine::GameObject* theirs = nullptr;
};

TEST_F(LN_BlockedCollisionsTest, BlockedPlayersPassThroughAndCollideAgainOnlyOnceApart) {
  net::ScriptedPeer peer("Peer");
  TwoCars(peer);
  ASSERT_EQ(LN_BlockedCollisions::instance->cars.size(), 2u);
  EXPECT_FALSE(Ignored());

  Moderation::BlockList::Block(kPeerId, "Peer");
  ASSERT_TRUE(Until([&] { return Ignored(); }, 400));
  const auto* published = net::NetworkClient::LocalPlayer()->CustomProperties().GetStringArray("noHit");
  ASSERT_TRUE(published);
  EXPECT_EQ(*published, std::vector<std::string>{kPeerId});

  // Unblocked while the cars still overlap: collisions stay off until the bounds separate.
  harness.StepSeconds(3.1f);
  Moderation::BlockList::Unblock(kPeerId);
  // Unblocking moves the pair to the separating list and leaves its collisions ignored; restoring
  // them at once would make two overlapping bodies collide.
  ASSERT_TRUE(Until([&] { return !LN_BlockedCollisions::instance->separating.empty(); }, 400));
  harness.StepSeconds(1);
  EXPECT_TRUE(Ignored());
  // Two 2 m wide cars with 0.3 m of margin: 0.29 m of gap still counts as touching.
  theirs->transform()->SetPosition({2.0f + 0.29f, 0, 0});
  harness.StepSeconds(1);
  EXPECT_TRUE(Ignored());
  // A gap of 0.35 m exceeds the 0.3 m margin, so the pair is released and leaves the list.
  theirs->transform()->SetPosition({2.0f + 0.35f, 0, 0});
  ASSERT_TRUE(Until([&] { return !Ignored(); }, 60));
  EXPECT_TRUE(LN_BlockedCollisions::instance->separating.empty());
}

TEST_F(LN_BlockedCollisionsTest, NoHitListsOverThirtyTwoBlockNobody) {
  net::ScriptedPeer peer("Peer");
  GameHostsWith({&peer});
  peer.peer().SetPlayerProperties(*peer.peer().LocalPlayer(), {{std::string(Moderation::PlayerId::PropertyKey), kPeerId}});
  Moderation::PlayerId::Publish();
  harness.StepFrames(10);
  auto others = net::NetworkClient::PlayerListOthers();
  ASSERT_EQ(others.size(), 1u);
  auto local = net::NetworkClient::LocalPlayer();
  std::vector<std::string> ids(32, "x");
  // The peer's id sits in the last of 32 places, so the longest accepted list is shown to be read
  // to its end.
  ids.back() = kPeerId;
  local->SetCustomProperties({{"noHit", ids}});
  harness.StepFrames(5);
  EXPECT_TRUE(LN_BlockedCollisions::Blocks(local.get(), others[0].get()));
  // With 33 entries the whole list is ignored, not cut to 32: the peer's id is still in it and yet
  // blocks nobody.
  ids.push_back("y");
  local->SetCustomProperties({{"noHit", ids}});
  harness.StepFrames(5);
  EXPECT_FALSE(LN_BlockedCollisions::Blocks(local.get(), others[0].get()));
  // Any player property can hold another type than expected; a plain string counts as no list.
  local->SetCustomProperties({{"noHit", std::string("not a list")}});
  harness.StepFrames(5);
  EXPECT_FALSE(LN_BlockedCollisions::Blocks(local.get(), others[0].get()));
}

}  // namespace
