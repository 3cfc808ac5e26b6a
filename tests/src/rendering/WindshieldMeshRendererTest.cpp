/*
 * Walks two renderer components through enabling, disabling and destruction in one test, checking
 * the static list of active renderers and the mesh and material a renderer takes from its object.
 * Each expectation builds on the steps before it, so their order matters.
 */
#include "rendering/WindshieldMeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using WindshieldEffects::WindshieldMeshRenderer;

class WindshieldMeshRendererTest : public test::EngineTest {};

// The list holds the enabled renderers once each, in the order they were enabled; a renderer
// takes its object's mesh and material when it has none of its own.
TEST_F(WindshieldMeshRendererTest, EnabledRenderersAreListedOnceWithTheirObjectsMeshAndMaterial) {
  GameObject* glass = GameObject::Create("Windshield");
  auto mesh = std::make_shared<engine::render::Mesh>();
  glass->AddComponent<engine::render::MeshFilter>()->sharedMesh = mesh;
  auto material = std::make_shared<engine::render::Material>("Glass");
  glass->AddComponent<engine::render::Renderer>()->sharedMaterials = {material};
  // The object already has its mesh filter and renderer when this component arrives, so both can
  // be picked up. The second object has neither, and its mesh stays null.
  auto* first = glass->AddComponent<WindshieldMeshRenderer>();
  auto* second = GameObject::Create("Rear window")->AddComponent<WindshieldMeshRenderer>();

  using List = std::vector<WindshieldMeshRenderer*>;
  EXPECT_EQ(WindshieldMeshRenderer::ActiveRenderers(), (List{first, second}));
  EXPECT_EQ(first->mesh, mesh);
  EXPECT_EQ(first->material, material);
  EXPECT_TRUE(first->added);
  EXPECT_EQ(second->mesh, nullptr);

  first->SetEnabled(false);
  EXPECT_EQ(WindshieldMeshRenderer::ActiveRenderers(), (List{second}));
  EXPECT_FALSE(first->added);
  first->SetEnabled(true);
  // Enabling again appends to the end instead of restoring the old place.
  EXPECT_EQ(WindshieldMeshRenderer::ActiveRenderers(), (List{second, first}));

  engine::Object::Destroy(second->gameObject());
  // The list is read after a step, when the destroyed object's renderer has left it.
  harness.Step();
  EXPECT_EQ(WindshieldMeshRenderer::ActiveRenderers(), (List{first}));
}

}  // namespace
