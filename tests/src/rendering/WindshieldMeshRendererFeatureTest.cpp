/*
 * Checks which windshields the feature's pass draws, onto which targets, and at what moment it
 * reads the list of them. Glass creates windshield components, which enter the active list without
 * being handed to the feature. Two tests render a whole frame through the camera and inspect the
 * recorded pass; the last drives a render graph by hand, so that it can change the list between
 * recording and drawing.
 */
#include "rendering/WindshieldMeshRendererFeature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "rendering/WindshieldMeshRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using namespace engine::render;
using WindshieldEffects::WindshieldMeshRenderer;
using WindshieldEffects::WindshieldMeshRendererFeature;

class WindshieldMeshRendererFeatureTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    feature = std::make_shared<WindshieldMeshRendererFeature>();
    FrameRenderer::AddFeature(feature);
  }
  // With the defaults the windshield is drawable; either flag set to false leaves that pointer
  // unset. Mesh and material names derive from the object's, so "Front" gives "Front Mesh" and
  // "Front Glass", which tells the draws apart.
  WindshieldMeshRenderer* Glass(const std::string& name, bool withMesh = true, bool withMaterial = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({1, 2, 3});
    auto* glass = go->AddComponent<WindshieldMeshRenderer>();
    if (withMesh) {
      glass->mesh = std::make_shared<Mesh>();
      glass->mesh->name = name + " Mesh";
    }
    if (withMaterial) glass->material = std::make_shared<Material>(name + " Glass");
    return glass;
  }
  // The result points into the given frame, so the frame must outlive it. It is null when the pass
  // was not recorded, hence the ASSERT_NE before each use.
  const RecordedPass* MeshPass(const FrameRecord& frame) {
    for (const auto& pass : frame.passes)
      if (pass.name == "Draw Custom Meshes") return &pass;
    return nullptr;
  }
  std::vector<std::string> Drawn(const RecordedPass& pass) {
    std::vector<std::string> materials;
    for (const auto& draw : pass.draws) materials.push_back(draw.material);
    return materials;
  }

  Camera* camera = nullptr;
  std::shared_ptr<WindshieldMeshRendererFeature> feature;
};

TEST_F(WindshieldMeshRendererFeatureTest, WithoutWindshieldsThePassStillRunsOntoTheCameraColourAndDepth) {
  struct Case {
    CameraType type;
  };
  for (Case c : {Case{CameraType::Game}, Case{CameraType::Preview}, Case{CameraType::Reflection}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    camera->cameraType = c.type;
    const FrameRecord frame = FrameRenderer::Render(*camera);
    // The pass is enqueued for each of these camera types even though no windshield exists.
    ASSERT_EQ(frame.enqueued.size(), 1u);
    EXPECT_EQ(frame.enqueued[0].event, RenderPassEvent::AfterRenderingTransparents);
    const RecordedPass* pass = MeshPass(frame);
    ASSERT_NE(pass, nullptr);
    // A pass with no draws could be dropped as useless; this one has to stay in the frame.
    EXPECT_FALSE(pass->culled);
    EXPECT_TRUE(pass->draws.empty());
    EXPECT_EQ(pass->colorAttachments, std::vector<std::string>{frame.cameraColor});
    EXPECT_EQ(pass->depthAttachment, FrameRenderer::DepthName);
    // The depth is read too: each glass material tests against the scene.
    EXPECT_EQ(pass->reads, std::vector<std::string>{FrameRenderer::DepthName});
  }
}

TEST_F(WindshieldMeshRendererFeatureTest, DrawsEachUsableWindshieldInListOrderWithItsOwnMeshAndMaterial) {
  Glass("Front");
  auto* disabled = Glass("Rear");
  Glass("No Mesh", false, true);
  Glass("No Material", true, false);
  Glass("Side");
  // Rear is disabled only after all five exist, so it has to leave a list it had already joined.
  // Of the rest, two lack a mesh or a material, which leaves Front and Side.
  disabled->SetEnabled(false);
  // Disabling takes it out of the list; one disabled after the pass recorded is skipped too.
  const FrameRecord frame = FrameRenderer::Render(*camera);
  const RecordedPass* pass = MeshPass(frame);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(Drawn(*pass), (std::vector<std::string>{"Front Glass", "Side Glass"}));
  const DrawCall& front = pass->draws.at(0);
  EXPECT_EQ(front.mesh, "Front Mesh");
  EXPECT_EQ(front.shaderPass, 0);
  // The mesh origin lands on the object's position, which shows that the draw uses the
  // windshield's own transform.
  EXPECT_EQ(front.matrix.MultiplyPoint({0, 0, 0}), (engine::Vector3{1, 2, 3}));
}

TEST_F(WindshieldMeshRendererFeatureTest, TheLiveListIsReadWhenThePassDraws) {
  Glass("Front");
  RenderGraph graph(64, 64);
  FrameResources frame;
  TextureDesc target;
  target.width = target.height = 64;
  // One description serves both imports, with only the name changed in between.
  target.name = "Colour";
  frame.cameraColor = graph.ImportTexture(target);
  target.name = "Depth";
  frame.cameraDepth = graph.ImportTexture(target);
  // This only records the pass; its draws are issued later, in Execute.
  feature->pass()->RecordRenderGraph(graph, frame);
  // Registered and disabled between recording and drawing.
  Glass("Late");
  // Front was created first, so it is at the head of the list. A list copied while recording could
  // not contain Late, so the expected single draw proves that the list is read during Execute.
  WindshieldMeshRenderer::ActiveRenderers().front()->SetEnabled(false);
  graph.Execute();
  EXPECT_EQ(Drawn(graph.passes().at(0)), std::vector<std::string>{"Late Glass"});
}

}  // namespace
