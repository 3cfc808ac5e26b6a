/*
 * Checks the sharpening effect in two parts: the renderer feature that decides per camera whether
 * to enqueue a pass, and the pixel arithmetic itself. The fixture sets up the feature with a
 * material, a camera and a volume whose overrides supply amount and type, then renders and looks
 * for the pass by name. The last test needs no scene and runs the program on a four-pixel row.
 */
#include "rendering/SharpenEffectRendererFeature.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "rendering/SharpenEffectVolumeComponent.h"
#include "rendering/SharpenProgram.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::render::Camera;
using engine::render::CameraType;
using engine::render::FrameRenderer;
using engine::render::Material;
using engine::render::PixelBuffer;

namespace {

class SharpenEffectTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    feature = std::make_shared<SharpenEffectRendererFeature>();
    feature->name = "Sharpen";
    feature->m_Material = Material::CreateHidden(engine::render::Shader::Add(SharpenEffectRendererFeature::ShaderName, {}, 3));
    FrameRenderer::AddFeature(feature);
    camera = GameObject::Create("Eye")->AddComponent<Camera>();
    volume = GameObject::Create("Post")->AddComponent<engine::render::Volume>();
    sharpen = volume->profile->Add<SharpenEffectVolumeComponent>();
  }
  // Returns null when the frame had no such pass. The pointer leads into the record member, so the
  // next call, which overwrites record, ends its use.
  const engine::render::RecordedPass* SharpenPass(Camera& eye) {
    record = eye.Render();
    for (const auto& pass : record.passes)
      if (pass.name == "Sharpen") return &pass;
    return nullptr;
  }

  std::shared_ptr<SharpenEffectRendererFeature> feature;
  Camera* camera = nullptr;
  engine::render::Volume* volume = nullptr;
  SharpenEffectVolumeComponent* sharpen = nullptr;
  engine::render::FrameRecord record;
};

TEST_F(SharpenEffectTest, EnqueuedOnlyForGameCamerasWithAnActiveAmount) {
  struct Case {
    CameraType type;
    float amount;
    bool enqueued;
  };
  // A pass needs both a Game camera and an amount above 0; the Preview row shows that even an
  // amount of 2 does not help another camera type.
  for (const Case& c : std::vector<Case>{{CameraType::Game, 0.65f, true}, {CameraType::Game, 0, false},
                                         {CameraType::Reflection, 0.65f, false}, {CameraType::Preview, 2, false}}) {
    camera->cameraType = c.type;
    sharpen->sharpenAmount.Override(c.amount);
    const auto* pass = SharpenPass(*camera);
    EXPECT_EQ(pass != nullptr, c.enqueued) << static_cast<int>(c.type) << " " << c.amount;
  }
  camera->cameraType = CameraType::Game;
  sharpen->sharpenAmount.Override(1.5f);
  sharpen->sharpenType.Override(SharpenType::PhotographicFast);
  const auto* pass = SharpenPass(*camera);
  ASSERT_NE(pass, nullptr);
  ASSERT_EQ(pass->draws.size(), 1u);
  // PhotographicFast selects shader pass 2, and three vertices make one triangle that covers the
  // screen.
  EXPECT_EQ(pass->draws[0].shaderPass, 2);
  EXPECT_EQ(pass->draws[0].vertexCount, 3);
  EXPECT_FLOAT_EQ(*pass->draws[0].properties.GetFloat(Material::PropertyToID("_SharpenAmount")), 1.5f);
  EXPECT_FLOAT_EQ(*pass->draws[0].properties.GetFloat(Material::PropertyToID("sharp_clamp")), 0.25f);
  EXPECT_EQ(record.cameraColor, "_CameraColorCustomPostProcessing") << "the sharpened image is the camera's";

  feature->m_Material = nullptr;
  EXPECT_EQ(SharpenPass(*camera), nullptr) << "no material, no pass";
}

TEST(SharpenProgramRules, AnEdgeGetsSteeperWithinTheLimit) {
  PixelBuffer source(4, 1), target(4, 1);
  const std::vector<uint8_t> row{100, 100, 200, 200};
  // The row is grey, with the same value in red, green and blue, and alpha is opaque.
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 4; ++c) source.rgba()[static_cast<size_t>(x * 4 + c)] = c == 3 ? 255 : row[static_cast<size_t>(x)];
  // At full amount a pixel moves away from the mean of its four neighbours by its distance from
  // it. Pixel 1 has (100 + 200 + 100 + 100) / 4 = 125 and goes to 100 - 25 = 75; pixel 2 has 175
  // and goes to 225. The outer pixels see only their own value and stay.
  SharpenProgram::Apply(source, target, SharpenType::Standard, 1, 1, 1);
  // Cross taps on one row: above and below clamp to the pixel itself.
  std::vector<int> red;
  for (int x = 0; x < 4; ++x) red.push_back(target.GetPixel(x, 0).r);
  EXPECT_EQ(red, (std::vector<int>{100, 75, 225, 200}));
  SharpenProgram::Apply(source, target, SharpenType::Standard, 1, 0.05f, 1);
  // The wanted change of -25 is cut to -12.75, so 100 becomes 87.25 and is stored as 87.
  EXPECT_EQ(target.GetPixel(1, 0).r, 87) << "the boost stops at 5% of full scale (12.75)";
  EXPECT_EQ(target.GetPixel(2, 0).a, 255);
  SharpenProgram::Apply(source, target, SharpenType::Photographic, 0, 1, 1);
  EXPECT_EQ(target.GetPixel(1, 0).r, 100) << "amount 0 copies";
}

}  // namespace
