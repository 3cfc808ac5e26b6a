/*
 * Checks a camera component that records its whole screen blur once as a command list and attaches
 * it to the camera. Most tests read the recorded commands instead of pixels. Recording happens
 * when the component becomes active and again on a render after the screen size changed, so
 * shader, screen size and format support have to be set first. Disabling detaches the list and
 * drops the material.
 */
#include "rendering/CommandBufferBlur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace engine::render;
using WindshieldEffects::CommandBufferBlur;

class CommandBufferBlurTest : public test::EngineTest {
 protected:
  // The shader and the screen size are in place before any test adds the blur, because adding it
  // to an active object records the list at once.
  void SetUp() override {
    EngineTest::SetUp();
    Shader::Add(CommandBufferBlur::ShaderName);
    Camera::SetScreenSize(1920, 1080);
    object = GameObject::Create("Main Camera");
    camera = object->AddComponent<Camera>();
  }
  // The sizes of the level temporaries, as the list asks for them.
  std::vector<Vector2> RecordedLevelSizes(const CommandBuffer& buffer) {
    // The number of sizes found so far doubles as the next level index: after _Grab0_Temp1
    // matches, only _Grab1_Temp1 can. Second temporaries and screen copies are passed over, and a
    // level recorded out of order would go missing from the result.
    std::vector<Vector2> sizes;
    for (const auto& c : buffer.commands())
      if (c.kind == GpuCommand::Kind::GetTemporaryRT && c.propertyId != Material::PropertyToID("_ScreenCopyTexture") &&
          c.propertyId == Material::PropertyToID("_Grab" + std::to_string(sizes.size()) + "_Temp1"))
        sizes.push_back({static_cast<float>(c.width), static_cast<float>(c.height)});
    return sizes;
  }

  GameObject* object = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CommandBufferBlurTest, LevelsHalveWhileBothSidesStayAboveTheMinimum) {
  struct Case {
    int width, height, iterations;
    std::vector<Vector2> sizes;
  };
  // The first level is half the screen without any check, which is why 1x1 gives 0x0. Further
  // levels must stay above 10 on both sides: 44 / 4 = 11 is taken, 44 / 8 = 5 is not, so 11
  // repeats.
  const std::vector<Case> cases = {
      {1920, 1080, 3, {{960, 540}, {480, 270}, {240, 135}}},
      {1920, 1080, 0, {}},
      // A quarter of 40 is 10, not above the minimum: every level is half the screen.
      {40, 300, 3, {{20, 150}, {20, 150}, {20, 150}}},
      {44, 44, 3, {{22, 22}, {11, 11}, {11, 11}}},
      {1, 1, 2, {{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " x" << c.iterations);
    EXPECT_EQ(CommandBufferBlur::LevelSizes(c.width, c.height, c.iterations), c.sizes);
  }
}

TEST_F(CommandBufferBlurTest, TheListCopiesShrinksBlursTwiceAndPublishesEachLevel) {
  auto* blur = object->AddComponent<CommandBufferBlur>();
  ASSERT_TRUE(blur->Initialized());
  // The result is kept in a local because the reference to the buffer below is taken through it.
  const auto attached = camera->GetCommandBuffers(CameraEvent::BeforeForwardAlpha);
  ASSERT_EQ(attached.size(), 1u);
  const CommandBuffer& buffer = *attached[0];
  EXPECT_EQ(buffer.name, "Blur screen");
  EXPECT_EQ(RecordedLevelSizes(buffer), (std::vector<Vector2>{{960, 540}, {480, 270}, {240, 135}}));
  EXPECT_EQ(blur->screenResolution(), (Vector2{1920, 1080}));
  EXPECT_EQ(blur->material()->hideFlags, HiddenAndNeverSaved);

  // One level: full-size copy, two temporaries, downsample, release, horizontal and vertical blur, publish.
  using K = GpuCommand::Kind;
  const std::vector<K> level = {K::GetTemporaryRT, K::Blit, K::GetTemporaryRT, K::GetTemporaryRT, K::Blit,
                                K::ReleaseTemporaryRT, K::SetGlobalVector, K::Blit, K::SetGlobalVector, K::Blit,
                                K::SetGlobalTexture};
  ASSERT_EQ(buffer.commands().size(), 3 * level.size());
  // The same eleven commands repeat for each level, so the remainder picks the expected kind.
  for (size_t i = 0; i < buffer.commands().size(); ++i)
    EXPECT_EQ(buffer.commands()[i].kind, level[i % level.size()]) << i;
  const auto& c = buffer.commands();
  // Index of the first command of level 1, whose textures are 480x270. The offsets that follow
  // count from there.
  const size_t second = level.size();
  EXPECT_EQ(c[second].width, 1920);
  // Each level shrinks a fresh copy of the screen, not the blurred result of the level before.
  EXPECT_TRUE(c[second + 1].source.cameraTarget);
  // The blur steps two texels at a time, first along x and then, two commands later, along y.
  EXPECT_EQ(c[second + 6].value, (engine::Vector4{2.0f / 480, 0, 0, 0}));
  EXPECT_EQ(c[second + 7].shader, CommandBufferBlur::ShaderName);
  // The horizontal pass goes from Temp1 to Temp2 and the vertical one back again, so the finished
  // level is in Temp1 and that is what gets published.
  EXPECT_EQ(c[second + 7].source.temporaryId, Material::PropertyToID("_Grab1_Temp1"));
  EXPECT_EQ(c[second + 7].destination.temporaryId, Material::PropertyToID("_Grab1_Temp2"));
  EXPECT_EQ(c[second + 8].value, (engine::Vector4{0, 2.0f / 270, 0, 0}));
  EXPECT_EQ(c[second + 10].propertyId, Material::PropertyToID("_GrabBlurTexture_1"));
  EXPECT_EQ(c[second + 10].source.temporaryId, Material::PropertyToID("_Grab1_Temp1"));
}

TEST_F(CommandBufferBlurTest, ZeroIterationsAttachAnEmptyList) {
  // Inactive until the iteration count is set, since activation records the list with the count it
  // finds.
  object->SetActive(false);
  auto* blur = object->AddComponent<CommandBufferBlur>();
  blur->m_Iterations = 0;
  object->SetActive(true);
  ASSERT_TRUE(blur->Initialized());
  const auto attached = camera->GetCommandBuffers(CameraEvent::BeforeForwardAlpha);
  ASSERT_EQ(attached.size(), 1u);
  // With no levels the component still counts as initialized and attaches its list, only without
  // commands.
  EXPECT_TRUE(attached[0]->commands().empty());
}

TEST_F(CommandBufferBlurTest, ANewScreenSizeRecordsTheListAgainAndDisablingDetachesIt) {
  auto* blur = object->AddComponent<CommandBufferBlur>();
  const CommandBufferRef first = blur->commandBuffer();
  FrameRenderer::Render(*camera);
  // Rendering at an unchanged size must keep the same list instead of recording a new one each
  // frame.
  EXPECT_EQ(blur->commandBuffer(), first);

  Camera::SetScreenSize(1280, 720);
  FrameRenderer::Render(*camera);
  ASSERT_NE(blur->commandBuffer(), first);
  const auto attached = camera->GetCommandBuffers(CameraEvent::BeforeForwardAlpha);
  // Exactly one list means the old one was detached; two would blur the screen twice.
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(RecordedLevelSizes(*attached[0]), (std::vector<Vector2>{{640, 360}, {320, 180}, {160, 90}}));

  blur->SetEnabled(false);
  // Disabling undoes the whole setup, so enabling has to go through initialization again.
  EXPECT_FALSE(blur->Initialized());
  EXPECT_EQ(blur->material(), nullptr);
  EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::BeforeForwardAlpha).empty());
}

// Without the blur shader in the build.
class CommandBufferBlurNoShaderTest : public test::EngineTest {};

TEST_F(CommandBufferBlurNoShaderTest, AMissingShaderLogsOnceAndTheBlurComesWhenTheShaderDoes) {
  Camera::SetScreenSize(640, 360);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto* blur = camera->gameObject()->AddComponent<CommandBufferBlur>();
  // Several frames without the shader must produce a single error, not one per frame.
  for (int i = 0; i < 3; ++i) FrameRenderer::Render(*camera);
  EXPECT_FALSE(blur->Initialized());
  EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::BeforeForwardAlpha).empty());
  int errors = 0;
  for (const auto& e : log().Entries())
    errors += e.type == engine::LogType::Error && e.message == "Unable to find required shader \"Hidden/SeparableGlassBlur\"";
  EXPECT_EQ(errors, 1);

  Shader::Add(CommandBufferBlur::ShaderName);
  // Rendering alone retries the setup, so the component need not be switched off and on once the
  // shader exists.
  FrameRenderer::Render(*camera);
  EXPECT_TRUE(blur->Initialized());
  EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeForwardAlpha).size(), 1u);
}

TEST_F(CommandBufferBlurTest, HdrCamerasUseTheDefaultHdrFormatWhereTheDeviceHasIt) {
  struct Case {
    bool allowHDR, supported;
    GraphicsFormat format;
  };
  // The HDR format needs both the camera's consent and the device's support; if either is absent
  // the list falls back to eight bits per channel.
  for (Case c : {Case{true, true, RenderTexture::DefaultHDRColorFormat()},
                 Case{true, false, GraphicsFormat::R8G8B8A8_UNorm},
                 Case{false, true, GraphicsFormat::R8G8B8A8_UNorm}}) {
    SCOPED_TRACE(testing::Message() << c.allowHDR << c.supported);
    // Support is set before the component is added, because the format is fixed while recording.
    // Each case gets its own camera object for the same reason.
    DeviceInfo::SetFormatSupported(RenderTexture::DefaultHDRColorFormat(), c.supported);
    GameObject* go = GameObject::Create("Camera");
    go->AddComponent<Camera>()->allowHDR = c.allowHDR;
    auto* blur = go->AddComponent<CommandBufferBlur>();
    ASSERT_TRUE(blur->Initialized());
    for (const auto& command : blur->commandBuffer()->commands())
      if (command.kind == GpuCommand::Kind::GetTemporaryRT) {
        // The recorded command carries the format as a number in value.x, so the enum is converted
        // the same way for the comparison.
        EXPECT_EQ(command.value.x, static_cast<float>(static_cast<int>(c.format)));
      }
  }
}

}  // namespace
