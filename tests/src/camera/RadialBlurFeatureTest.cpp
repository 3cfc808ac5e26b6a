/*
 * Checks the blur pass from the car's speed down to the recorded draw call, on a small hand-built
 * scene. The blur component reads the speed through the vehicle camera's target and drives the
 * radius in the volume, and the feature draws a pass with the blended result. RenderAt runs that
 * chain for one frame; one test examines the pass in detail, the other goes through the conditions
 * that must leave it out.
 */
#include "camera/RadialBlurEffectRendererFeature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraBlur.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Volume.h"
#include "engine/vehicle/VehicleController.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using namespace engine::render;

// The speed blur as a race scene has it: the volume's radius overridden and driven by the blur
// component, the feature in the pipeline.
class RadialBlurFeatureTest : public test::EngineTest {
 protected:
  // The radius is marked as overridden because a volume contributes just those parameters; without
  // it the driven value would not reach the stack. The car component is switched off so that the
  // speed a test writes is still there when the blur component reads it.
  void SetUp() override {
    EngineTest::SetUp();
    volume = GameObject::Create("Speed Blur Volume")->AddComponent<Volume>();
    component = volume->profile->Add<RadialBlurEffectVolumeComponent>();
    component->radius.overrideState = true;
    auto* vehicleCamera = GameObject::Create("Vehicle Camera")->AddComponent<Kinemo_Camera>();
    car = GameObject::Create("Car")->AddComponent<engine::vehicle::VehicleController>();
    car->SetEnabled(false);
    blur = GameObject::Create("Blur")->AddComponent<Kinemo_CameraBlur>();
    blur->volume = volume;
    blur->manager = vehicleCamera;
    vehicleCamera->SetTarget(car);
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    feature = std::make_shared<RadialBlurEffectRendererFeature>();
    feature->name = "RadialBlur";
    feature->m_Material = std::make_shared<Material>("Radial Blur");
  }
  // The step must come between setting the speed and rendering, as that is when the blur component
  // passes the speed on to the volume. The feature stays registered afterwards: callers remove it,
  // or the next round would enqueue a second pass.
  FrameRecord RenderAt(float speed) {
    FrameRenderer::AddFeature(feature);
    car->speed = speed;
    harness.Step();
    return FrameRenderer::Render(*camera);
  }

  Volume* volume = nullptr;
  RadialBlurEffectVolumeComponent* component = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  Kinemo_CameraBlur* blur = nullptr;
  Camera* camera = nullptr;
  std::shared_ptr<RadialBlurEffectRendererFeature> feature;
};

TEST_F(RadialBlurFeatureTest, AtSpeedThePassDrawsTheCameraColourWithTheStacksRadius) {
  struct Case {
    float speed, weight, radius;
  };
  // 150 km/h gives 0.5 and 100 gives half of it. The third case reaches the same 0.25 another way:
  // a volume at weight 0.5 takes the radius halfway from 0 to 0.5.
  for (Case c : {Case{150, 1, 0.5f}, Case{100, 1, 0.25f}, Case{150, 0.5f, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " km/h, weight " << c.weight);
    volume->weight = c.weight;
    FrameRecord frame = RenderAt(c.speed);
    FrameRenderer::RemoveFeature(feature.get());

    // The sizes are asserted, not just expected, because the lines after them index the first
    // element.
    ASSERT_EQ(frame.enqueued.size(), 1u);
    EXPECT_EQ(frame.enqueued[0].name, "RadialBlur");
    EXPECT_EQ(frame.enqueued[0].event, RenderPassEvent::AfterRenderingPostProcessing);
    EXPECT_EQ(static_cast<int>(frame.enqueued[0].event), 600);
    EXPECT_EQ(frame.enqueued[0].input, PassInput::None);
    // The pass asks for no extra inputs, yet the camera must draw into an intermediate texture,
    // because the blur has to sample the finished picture.
    EXPECT_TRUE(frame.intermediateColor);

    ASSERT_EQ(frame.passes.size(), 1u);
    const RecordedPass& pass = frame.passes[0];
    EXPECT_EQ(pass.name, "RadialBlur");
    // The pass reads one texture and writes another, since a target can't be sampled while it is
    // drawn to. The written texture then becomes the camera's colour, so later work continues from
    // the blurred picture without a copy back.
    EXPECT_EQ(pass.reads, std::vector<std::string>{FrameRenderer::IntermediateColorName});
    EXPECT_EQ(pass.colorAttachments, std::vector<std::string>{"_CameraColorCustomPostProcessing"});
    EXPECT_EQ(pass.depthAttachment, "");
    EXPECT_EQ(frame.cameraColor, "_CameraColorCustomPostProcessing");

    ASSERT_EQ(pass.draws.size(), 1u);
    const DrawCall& draw = pass.draws[0];
    EXPECT_EQ(draw.material, "Radial Blur");
    EXPECT_EQ(draw.shaderPass, 0);
    EXPECT_EQ(draw.topology, MeshTopology::Triangles);
    // Three vertices and an identity matrix: one triangle large enough to cover the whole screen,
    // with no mesh behind it.
    EXPECT_EQ(draw.vertexCount, 3);
    EXPECT_EQ(draw.instanceCount, 1);
    EXPECT_TRUE(draw.matrix.isIdentity());
    const float* radius = draw.properties.GetFloat(Material::PropertyToID("_Radius"));
    ASSERT_NE(radius, nullptr);
    EXPECT_FLOAT_EQ(*radius, c.radius);
    const engine::Vector4* scaleBias = draw.properties.GetVector(Material::PropertyToID("_BlitScaleBias"));
    ASSERT_NE(scaleBias, nullptr);
    // Scale 1 and offset 0 sample the source as it is, neither flipped nor shifted.
    EXPECT_EQ(*scaleBias, engine::Vector4(1, 1, 0, 0));
    const TextureHandle* input = draw.properties.GetTexture(Material::PropertyToID("_BlitTexture"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->name, FrameRenderer::IntermediateColorName);
  }
}

TEST_F(RadialBlurFeatureTest, NoPassWhileTheBlurIsOffOrCannotBeDrawn) {
  // The defaults describe a setup that does draw, as 150 km/h at weight 1 does in the test above.
  // Each case changes one of them, so a missing pass can be put down to that one condition.
  struct Case {
    const char* what;
    float speed = 150;
    float multiplier = 1;
    float weight = 1;
    bool enabled = true;
    CameraType cameraType = CameraType::Game;
    bool material = true;
  };
  const Case cases[] = {
      {.what = "below the blur's speed", .speed = 40},
      {.what = "blur switched off in the settings", .multiplier = 0},
      {.what = "volume weight 0", .weight = 0},
      {.what = "effect disabled in the volume", .enabled = false},
      {.what = "preview camera", .cameraType = CameraType::Preview},
      {.what = "reflection camera", .cameraType = CameraType::Reflection},
      {.what = "feature without material", .material = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All the settings are written in each round, including those a case leaves at their default,
    // so nothing from the round before remains.
    blur->multiplier = c.multiplier;
    volume->weight = c.weight;
    component->enabled.Override(c.enabled);
    camera->cameraType = c.cameraType;
    // A new feature is made for each case, because the last one needs a feature that has never had
    // a material.
    feature = std::make_shared<RadialBlurEffectRendererFeature>();
    if (c.material) feature->m_Material = std::make_shared<Material>("Radial Blur");
    FrameRecord frame = RenderAt(c.speed);
    FrameRenderer::RemoveFeature(feature.get());
    EXPECT_TRUE(frame.enqueued.empty());
    EXPECT_TRUE(frame.passes.empty());
    // With no pass there is no need for the intermediate texture either, so a frame without blur
    // does not pay for one.
    EXPECT_FALSE(frame.intermediateColor);
    // The pass object exists exactly when there is a material. In the other cases it is there and
    // is held back for the frame, while the feature without material has nothing to enqueue.
    EXPECT_EQ(c.material, feature->m_FullScreenPass != nullptr);
  }
}

}  // namespace
