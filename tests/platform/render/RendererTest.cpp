/*
 * Checks that a renderer's world bounds follow its whole parent chain, by comparing the box before
 * and after a turn.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using engine::Vector3;

namespace {

using RendererTest = test::EngineTest;

TEST_F(RendererTest, WorldBoundsEncloseTheMovedScaledAndTurnedBox) {
  auto* parent = engine::GameObject::Create("Road");
  parent->transform()->SetPosition({0, 0, 100});
  parent->transform()->SetLocalScale({2, 1, 1});
  auto* child = engine::GameObject::Create("Lane");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 10});
  auto* renderer = child->AddComponent<engine::render::Renderer>();
  renderer->localBounds = engine::Bounds({0, 0, 5}, {4, 1, 10});
  engine::Bounds b = renderer->bounds();
  // In x the half width of 2 is doubled by the parent to 4. In z the box starts at 100 + 10 = 110
  // and is 10 long.
  EXPECT_EQ(b.min(), Vector3(-4, -0.5f, 110));
  EXPECT_EQ(b.max(), Vector3(4, 0.5f, 120));

  child->transform()->SetLocalEulerAngles({0, 90, 0});
  b = renderer->bounds();
  // Turned a quarter about y, the 10 m length now lies along x (doubled by the parent's scale).
  EXPECT_EQ(b.size(), Vector3(20, 1, 4));
  EXPECT_EQ(b.center, Vector3(10, 0, 110));
}

}  // namespace
