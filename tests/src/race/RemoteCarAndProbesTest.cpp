/*
 * Covers two helpers that depend on the floating origin: one moves a remote car by the difference
 * between its owner's chunk count and the local one, the other copies light probes ahead and
 * behind at chunk-sized steps. Each test creates its own origin object and calls the helpers
 * directly. A car is corrected in the frames after a received state is reported, while probe
 * copies are made within the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkPeer.h"
#include "engine/render/LightProbes.h"
#include "race/DuplicateLightProbesOnStart.h"
#include "race/LN_ApplyFloatingPointNet.h"
#include "race/LN_FixFloatingOrigin.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;
using engine::render::LightProbes;

namespace {

using RemoteCarAndProbesTest = test::EngineTest;

TEST_F(RemoteCarAndProbesTest, ARemoteCarIsMovedByTheChunkDifferenceOncePerReceivedState) {
  auto* origin = GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>();
  // With automatic teleporting off, the count stays at the one chunk that ResetBack adds.
  origin->enabledTeleport = false;
  origin->ResetBack(true);
  ASSERT_EQ(origin->ChunksTeleported(), 1);

  auto peer = engine::net::NetworkPeer::Create();
  auto owner = peer->LocalPlayer();
  // The owner is 2 chunks along and this client 1, so the car moves by (2 - 1) * 1000, from 200 to
  // 1200. With no owner it moves by (0 - 1) * 1000, to -800.
  owner->SetCustomProperties({{"cTP", 2}});
  struct Case {
    LN_ApplyFloatingPointNet::UpdateTime when;
    std::shared_ptr<engine::net::RoomPlayer> owner;
    float expectedZ;
  } cases[] = {
      {LN_ApplyFloatingPointNet::UpdateTime::EveryFrame, owner, 1200},
      {LN_ApplyFloatingPointNet::UpdateTime::EveryPhysicsStep, owner, 1200},
      {LN_ApplyFloatingPointNet::UpdateTime::EveryFrame, nullptr, -800},  // no "cTP": counted as 0
  };
  for (const auto& c : cases) {
    auto* remote = GameObject::Create("Remote Car")->AddComponent<LN_ApplyFloatingPointNet>();
    remote->updateTime = c.when;
    remote->owner = c.owner;
    remote->transform()->SetPosition({2, 0, 200});
    harness.StepFrames(3);
    EXPECT_EQ(remote->transform()->position().z, 200) << "nothing received, nothing corrected";
    remote->OnNetworkStateWritten();
    // Five frames, because a correction repeated on each would end at 5200.
    harness.StepFrames(5);
    EXPECT_EQ(remote->transform()->position().z, c.expectedZ) << "corrected once, not every step";
  }
}

TEST_F(RemoteCarAndProbesTest, ProbeCopiesCoverTheTeleportDistanceAndTheLogPrintsTheirNumbers) {
  DuplicateLightProbesOnStart helper;
  EXPECT_EQ(DuplicateLightProbesOnStart::ZOffset(), 2200) << "without a floating origin";
  helper.CalculateDuplicateCounts();
  EXPECT_EQ(helper.numberOfDuplicatesFront, 3);
  EXPECT_TRUE(log().Contains(engine::LogType::Log,
                             "[DuplicateLightProbes] Auto-calculated → Front: 3, Back: 3 | chunkSize: 2200 | "
                             "teleportDistance: 8000 | backDistance: -6600"));

  auto* origin = GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>();
  // No count can be worked out from a chunk size of 0, so the earlier 3 must fall to 0, with an
  // error logged.
  origin->zLimit = 0;
  helper.CalculateDuplicateCounts();
  EXPECT_EQ(helper.numberOfDuplicatesBack, 0);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "chunkSize is 0 or negative"));

  origin->zLimit = 1000;
  helper.numberOfDuplicatesFront = 2;
  helper.numberOfDuplicatesBack = 1;
  helper.DuplicateProbes();
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "No LightProbes data found"));

  auto probes = std::make_shared<LightProbes>();
  probes->positions = {{0, 1, 10}, {5, 1, 20}};
  probes->bakedProbes.resize(2);
  // Makes the two probes differ, so a copy taken from the wrong one is noticed below.
  probes->bakedProbes[1].coefficients[0] = 0.5f;
  LightProbes::SetForScene(engine::SceneManager::GetActiveScene(), probes);
  helper.Duplicate();
  EXPECT_EQ(probes->count(), 2) << "the teleport controller's call leaves the probes alone";
  helper.DuplicateProbes();
  ASSERT_EQ(probes->count(), 8);
  // Originals first, then the front copies at +1000 and +2000, then the back one at -1000: 2 * (1
  // + 2 + 1) = 8 probes.
  const float z[] = {10, 20, 1010, 1020, 2010, 2020, -990, -980};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(probes->positions[i].z, z[i]) << i;
    EXPECT_EQ(probes->bakedProbes[i], probes->bakedProbes[i % 2]) << i;
  }
  // One request for the whole batch, not one per copy.
  EXPECT_EQ(LightProbes::tetrahedralizeRequests(), 1);
  EXPECT_TRUE(log().Contains(engine::LogType::Log,
                             "[DuplicateLightProbes] Applied duplicates → Front: 2, Back: 1. Total probes now: 8"));
}

}  // namespace
