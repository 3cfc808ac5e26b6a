/*
 * Checks the mask that wipers use on the windshield. Adding a RainMaskManager to a glass object
 * creates a texture, clears it to white and puts it on a copy of the glass material. Wiper
 * controllers then hand their two end points to the manager as a stamp on each step. The recorded
 * graphics commands and the stamp fields are read back directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"
#include "weather/RainMaskManager.h"
#include "weather/WiperController.h"

namespace {

using engine::render::GpuCommand;
using engine::render::Material;

class RainMaskManagerTest : public test::EngineTest {};

TEST_F(RainMaskManagerTest, TheGlassGetsAWhiteMaskOfItsOwn) {
  auto shared = std::make_shared<Material>("Windshield Glass");
  engine::GameObject* glass = engine::GameObject::Create("Windshield");
  auto* renderer = glass->AddComponent<engine::render::Renderer>();
  // The material has to be in place before the manager is added, because the manager makes its
  // copy during AddComponent, with no frame stepped.
  renderer->sharedMaterials = {shared};
  // Empties the command record so that the exact count of two below covers the mask's own work and
  // nothing run earlier.
  engine::render::Graphics::ClearExecuted();
  auto* mask = glass->AddComponent<RainMaskManager>();

  ASSERT_TRUE(mask->targetMaterial());
  EXPECT_NE(mask->targetMaterial(), shared);
  EXPECT_EQ(renderer->sharedMaterials[0], mask->targetMaterial());
  const auto& texture = mask->ActiveMask;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 1024);
  EXPECT_EQ(texture->height(), 1024);
  EXPECT_EQ(texture->graphicsFormat(), engine::render::GraphicsFormat::R8_UNorm);
  EXPECT_EQ(texture->depthStencilFormat(), engine::render::GraphicsFormat::None);
  EXPECT_EQ(texture->wrapMode, engine::render::TextureWrapMode::Clamp);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(mask->targetMaterial()->GetTexture(Material::PropertyToID("_MaskTex")), texture);
  // The shared material must stay without a mask, or all glass using it would show the wiped area
  // of one car.
  EXPECT_EQ(shared->GetTexture(Material::PropertyToID("_MaskTex")), nullptr);
  // Cleared to white, colour and depth, as the mask's first and only drawing.
  const auto& executed = engine::render::Graphics::executed();
  ASSERT_EQ(executed.size(), 2u);
  EXPECT_EQ(executed[0].kind, GpuCommand::Kind::SetRenderTarget);
  EXPECT_EQ(executed[0].destination.texture, texture);
  EXPECT_EQ(executed[1].kind, GpuCommand::Kind::ClearRenderTarget);
  EXPECT_EQ(executed[1].value, engine::Vector4(1, 1, 1, 1));
}

TEST_F(RainMaskManagerTest, AWiperPublishesItsStretchEveryFrame) {
  engine::GameObject* glass = engine::GameObject::Create("Windshield");
  glass->AddComponent<engine::render::Renderer>();
  auto* mask = glass->AddComponent<RainMaskManager>();
  EXPECT_FALSE(mask->targetMaterial());  // a renderer without a material keeps its mask to itself
  mask->RequestStamp({0.1f, 0.2f}, {0.3f, 0.4f});
  EXPECT_EQ(mask->stampStartUV, engine::Vector2(0.1f, 0.2f));
  EXPECT_EQ(mask->stampEndUV, engine::Vector2(0.3f, 0.4f));
  // Zeroing both points also ensures that the values read after the step come from the wiper and
  // not from the request above.
  mask->ResetStampData();
  EXPECT_EQ(mask->stampStartUV, engine::Vector2(0, 0));
  EXPECT_EQ(mask->stampEndUV, engine::Vector2(0, 0));

  auto* wiper = engine::GameObject::Create("Wiper Arm")->AddComponent<WiperController>();
  wiper->maskManager = mask;
  wiper->uvPos1 = {0.5f, 0.1f};
  wiper->uvPos2 = {0.9f, 0.6f};
  // The wiper was given its points by hand, and a single frame is enough for it to pass them on.
  harness.Step();
  EXPECT_EQ(mask->stampStartUV, engine::Vector2(0.5f, 0.1f));
  EXPECT_EQ(mask->stampEndUV, engine::Vector2(0.9f, 0.6f));
}

}  // namespace
