/*
 * Follows a body's excluded layers through the protection that starts when a car appears or
 * receives a respawn message. The component swaps in its own mask and puts the body's earlier mask
 * back after four seconds; the test steps the simulation to just before and just after that
 * moment.
 */
#include "sync/RespawnCollision.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "support/EngineTest.h"

namespace {

class RespawnCollisionTest : public test::EngineTest {};

TEST_F(RespawnCollisionTest, ARespawnedCarIgnoresTheMaskedLayersForFourSeconds) {
  engine::Prefab car{"Car", [](engine::GameObject& root) {
                       auto* body = root.AddComponent<engine::Rigidbody>();
                       body->SetUseGravity(false);
                       // A mask of its own, so that the checks can tell restoring it from merely
                       // clearing the exclusions.
                       body->SetExcludeLayers(1 << 3);
                       root.AddComponent<RespawnCollision>()->_rb = engine::Ref<engine::Rigidbody>(body);
                     }};
  auto* object = engine::Instantiate(car);
  auto* body = object->GetComponent<engine::Rigidbody>();
  const int protectedMask = 1 << 8 | 1 << 9 | 1 << 12 | 1 << 15 | 1 << 16 | 1 << 17 | 1 << 18 | 1 << 20 | 1 << 21 | 1 << 22;
  // A car that appears is protected too, from its first physics step.
  harness.StepFrames(3);
  EXPECT_EQ(body->excludeLayers(), protectedMask);
  harness.StepSeconds(4.1f);
  EXPECT_EQ(body->excludeLayers(), 1 << 3);

  object->SendMessage("Respawned", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(body->excludeLayers(), protectedMask);
  harness.StepSeconds(3.9f);
  EXPECT_EQ(body->excludeLayers(), protectedMask);
  // A local-only respawn restarts the four seconds.
  object->SendMessage("RespawnedNonRPC", {}, engine::SendMessageOptions::DontRequireReceiver);
  // Now 7.8 s after the first message: without the restart the protection would have ended long
  // ago.
  harness.StepSeconds(3.9f);
  EXPECT_EQ(body->excludeLayers(), protectedMask);
  harness.StepSeconds(0.2f);
  EXPECT_EQ(body->excludeLayers(), 1 << 3);
}

}  // namespace
