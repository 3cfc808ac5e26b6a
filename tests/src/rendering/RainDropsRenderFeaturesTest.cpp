/*
 * Drives the lens-drop render features through whole frames and checks what the frame renderer
 * wrote down about them. The fixture builds a raining scene with an upward-looking main camera and
 * a simulator that owns the drops and two map textures. AddFeatures registers the passes, the
 * harness steps frames, and the tests read the resulting FrameRecords. Within a frame the normal
 * map pass draws into the history texture and swaps it with the shown one, then the screen effect
 * distorts the picture with the result. The last suite repeats this with real pixels, comparing
 * renders with and without the screen effect.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "rendering/RainDropsCpuPrograms.h"
#include "rendering/RainDropsEffectRendererFeature.h"
#include "rendering/RainDropsEffectVolumeComponent.h"
#include "rendering/RainDropsNormalMapFeature.h"
#include "rendering/RainDropsSimulator.h"
#include "rendering/WindshieldBlurFeature.h"
#include "rendering/WindshieldBlurPrograms.h"
#include "support/EngineTest.h"
#include "weather/RainOcclusion.h"
#include "weather/WeatherCameraAttachment.h"
#include "weather/WeatherManager.h"

namespace {

using engine::GameObject;
using engine::render::Camera;
using engine::render::CameraType;
using engine::render::FrameRecord;
using engine::render::FrameRenderer;
using engine::render::Material;
using engine::render::RenderPassEvent;

// The same strings name the features in AddFeatures and are looked for as pass names in the frame
// records, so both uses have to stay in step.
constexpr const char* kEffect = "RainDropsEffect";
constexpr const char* kNormalMap = "RainDropsNormalMap";

// Holds the scene shared by the record tests and, through inheritance, by the pixel tests. The
// pointers kept here belong to the scene, so they are only good until their game object is
// destroyed.
class RainDropsRenderFeaturesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::PlayerPrefs::SetInt("UseRainDrops", 1);
    main = MakeCamera("Main Camera", 0);
    main->gameObject()->SetTag("MainCamera");
    // A pitch of -90 degrees points the view straight up into the rain, where drops land on the
    // lens readily. The tests below need active drops after a short run.
    main->transform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));
    auto* weather = GameObject::Create("WeatherManager")->AddComponent<Weather::WeatherManager>();
    // The curve's keys run from 0 at no rain to 1 at full rain, so SetRain(1) asks for the full
    // amount.
    weather->particleAmountCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    weather->SetRain(1);
    GameObject* probe = GameObject::Create("Weather Camera");
    auto* attachment = probe->AddComponent<Weather::WeatherCameraAttachment>();
    attachment->rainOcclusion = probe->AddComponent<Weather::RainOcclusion>();

    GameObject* lens = GameObject::Create("Lens Rain");
    // Kept so that a test can switch the effect off in the volume directly, without going through
    // the simulator.
    effect = lens->AddComponent<engine::render::Volume>()->profile->Add<RainDropsEffectVolumeComponent>();
    simulator = lens->AddComponent<RainDropsSimulator>();
    simulator->weatherCameraAttachment = attachment;
    // Draw records carry these material names. They are how the tests tell the fade draw ("Lens
    // Drop Decay") from the drop draw ("Lens Drop") and the screen draw ("Lens Drops").
    simulator->dropRenderMaterial = std::make_shared<Material>("Lens Drop");
    simulator->decayRenderMaterial = std::make_shared<Material>("Lens Drop Decay");
    simulator->postRenderMaterial = std::make_shared<Material>("Lens Drops");
    simulator->IsSimulated = true;
  }

  // The depth sets the order of the frame records: the main camera at 0 comes before a second one
  // at 1, which is why frame[0] stands for the main camera in the tests.
  Camera* MakeCamera(const char* name, float depth, CameraType type = CameraType::Game) {
    auto* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->depth = depth;
    camera->cameraType = type;
    return camera;
  }

  // The features as the pipeline lists them; a blurred shader only when asked, the glass blur
  // after them.
  RainDropsEffectRendererFeature* AddFeatures(bool blurredScreen, bool blurredShader, bool glassBlur = false) {
    // The normal map feature goes in ahead of the screen effect that uses its map.
    auto normalMap = std::make_shared<RainDropsNormalMapFeature>();
    normalMap->name = kNormalMap;
    FrameRenderer::AddFeature(normalMap);
    auto screen = std::make_shared<RainDropsEffectRendererFeature>();
    screen->name = kEffect;
    // The simulator binds the current map to this material, so the feature has to draw with the
    // very same object and not with a copy.
    screen->m_Material = simulator->postRenderMaterial;
    screen->m_BlurredScreen = blurredScreen;
    // Left unset when not asked for, which lets a test request the blurred form without the shader
    // it needs.
    if (blurredShader) screen->m_BlurredShader = engine::render::Shader::Add(RainDropsCpuPrograms::BlurredScreenShader);
    FrameRenderer::AddFeature(screen);
    if (glassBlur) {
      engine::render::Shader::Add(WindshieldEffects::WindshieldBlurFeature::BlurShaderName, {}, 3);
      auto glass = std::make_shared<WindshieldEffects::WindshieldBlurFeature>();
      glass->name = "WindshieldBlur";
      FrameRenderer::AddFeature(glass);
    }
    // The local shared pointer ends here, so the returned raw pointer lives on the renderer's own
    // reference and dangles once the feature is removed.
    return screen.get();
  }

  // Counts passes that were really recorded in the frame. A pass can be enqueued and still record
  // nothing, so this is asked separately from Enqueued.
  static int Recorded(const FrameRecord& frame, const std::string& name) {
    int count = 0;
    for (const auto& pass : frame.passes) count += pass.name == name ? 1 : 0;
    return count;
  }
  // Finds a pass that a feature asked for, whether or not it went on to draw. The result points
  // into the given record and must not outlive it; null means nobody asked.
  static const engine::render::EnqueuedPass* Enqueued(const FrameRecord& frame, const std::string& name) {
    for (const auto& pass : frame.enqueued)
      if (pass.name == name) return &pass;
    return nullptr;
  }

  Camera* main = nullptr;
  RainDropsEffectVolumeComponent* effect = nullptr;
  RainDropsSimulator* simulator = nullptr;
};

TEST_F(RainDropsRenderFeaturesTest, TwoCamerasInAFrameDrawTheNormalMapOnceAndSwapOnce) {
  MakeCamera("Second", 1);
  AddFeatures(false, false);
  // Half a second is enough for some drops to land; without them the instanced draw checked below
  // would have nothing to show.
  harness.StepSeconds(0.5f);
  ASSERT_GT(simulator->ActiveCount(), 0);
  // Both textures are noted before the inspected step, because that step exchanges them. One swap
  // leaves them crossed, while a swap for each of the two cameras would bring them back to where
  // they began, so the two comparisons further down also prove that it happened once.
  auto shown = simulator->NormalMap(), history = simulator->History();
  harness.Step();
  const auto& frame = FrameRenderer::lastFrame();
  // Must hold before frame[1] is touched, hence an assertion that ends the test.
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(Recorded(frame[0], kNormalMap), 1);
  EXPECT_EQ(Recorded(frame[1], kNormalMap), 0);
  EXPECT_NE(Enqueued(frame[1], kNormalMap), nullptr) << "the second camera asks, and is told no";
  EXPECT_EQ(simulator->NormalMap(), history);
  EXPECT_EQ(simulator->History(), shown);

  // The pass fades the old map, then draws every packed drop in one instanced draw.
  const auto& pass = frame[0].passes.front();
  EXPECT_EQ(pass.name, kNormalMap);
  EXPECT_EQ(Enqueued(frame[0], kNormalMap)->event, RenderPassEvent::BeforeRenderingOpaques);
  // The old map is only read and the history texture only written, so the fade never samples the
  // texture it is drawing into.
  EXPECT_EQ(pass.reads, std::vector<std::string>{shown->name});
  EXPECT_EQ(pass.colorAttachments, std::vector<std::string>{history->name});
  EXPECT_FALSE(pass.allowPassCulling);
  // The order counts: the fade covers the whole target, so fresh drops drawn before it would be
  // dimmed or overwritten.
  ASSERT_EQ(pass.draws.size(), 2u);
  EXPECT_EQ(pass.draws[0].material, "Lens Drop Decay");
  EXPECT_EQ(pass.draws[0].matrix, RainDropsNormalMapFeature::RainDropsNormalMapPass::s_FullscreenQuad);
  EXPECT_EQ(pass.draws[1].material, "Lens Drop");
  // One instance per active drop, not per slot of the pool, so empty slots cost no drawing.
  EXPECT_EQ(pass.draws[1].instanceCount, simulator->ActiveCount());
  EXPECT_EQ(pass.draws[1].mesh, "RainDropQuad");
  // Both cameras distort with the map that pass wrote.
  EXPECT_EQ(Recorded(frame[0], kEffect), 1);
  EXPECT_EQ(Recorded(frame[1], kEffect), 1);
  // The material follows the swap: what was the history texture before the step is now the one the
  // screen effect samples.
  EXPECT_EQ(simulator->postRenderMaterial->GetTexture(Material::PropertyToID("_NormalMap")), history);
}

TEST_F(RainDropsRenderFeaturesTest, ThePlainFormRunsAfterPostProcessingAndTheBlurredOneBefore) {
  using WindshieldEffects::WindshieldBlurFeature;
  // The first three flags are handed to AddFeatures. The last two members are expectations: when
  // the effect is enqueued, and whether the feature made itself a blurred material.
  struct Case {
    const char* name;
    bool blurredScreen, blurredShader, glassBlur;
    RenderPassEvent event;
    bool blurredMaterial;
  };
  // The blurred material depends on the shader alone, so even the plain row has one. The blurred
  // event needs both the setting and the shader: the last row asks for blur without a shader and
  // gets the plain event. The glass blur does not alter the event, only whether anything is drawn.
  const Case cases[] = {
      {"plain", false, true, true, RenderPassEvent::AfterRenderingPostProcessing, true},
      {"blurred", true, true, true, RenderPassEvent::BeforeRenderingPostProcessing, true},
      {"blurred without a glass blur", true, true, false, RenderPassEvent::BeforeRenderingPostProcessing, true},
      {"blurred without a shader", true, false, true, RenderPassEvent::AfterRenderingPostProcessing, false},
  };
  for (const Case& c : cases) {
    // The request frame is static and outlives the features of one case, so it is cleared before
    // the next case reads it.
    WindshieldBlurFeature::ResetStatics();
    RainDropsEffectRendererFeature* screen = AddFeatures(c.blurredScreen, c.blurredShader, c.glassBlur);
    // In the first case the simulator starts in the first of these frames and makes its first step
    // in the second, which is the one inspected.
    harness.StepFrames(2);
    // Only the blurred form asks the glass blur for its picture.
    EXPECT_EQ(WindshieldBlurFeature::rainDropsRequestFrame() == engine::Time::frameCount(),
              c.event == RenderPassEvent::BeforeRenderingPostProcessing)
        << c.name;
    const FrameRecord& frame = FrameRenderer::lastFrame().front();
    const auto* pass = Enqueued(frame, kEffect);
    ASSERT_NE(pass, nullptr) << c.name;
    EXPECT_EQ(pass->event, c.event) << c.name;
    EXPECT_EQ(screen->m_BlurredMaterial != nullptr, c.blurredMaterial) << c.name;
    // Holds for all four rows, even the one that ends up drawing nothing.
    EXPECT_TRUE(frame.intermediateColor) << c.name;
    if (c.event == RenderPassEvent::AfterRenderingPostProcessing) {
      ASSERT_EQ(Recorded(frame, kEffect), 1) << c.name;
      // The plain form comes after post-processing and is expected to be the last pass of the
      // frame.
      const auto& drawn = frame.passes.back();
      EXPECT_EQ(drawn.name, kEffect);
      // A pass cannot sample the target it writes, so the plain form reads the intermediate
      // colour, writes to a texture of its own, and that texture then becomes the camera's colour.
      EXPECT_EQ(drawn.reads, std::vector<std::string>{FrameRenderer::IntermediateColorName});
      EXPECT_EQ(drawn.colorAttachments,
                std::vector<std::string>{RainDropsEffectRendererFeature::CustomPostRenderPass::OutputName});
      EXPECT_EQ(frame.cameraColor, RainDropsEffectRendererFeature::CustomPostRenderPass::OutputName);
      ASSERT_EQ(drawn.draws.size(), 1u);
      EXPECT_EQ(drawn.draws[0].material, "Lens Drops");
      // Three vertices make a single triangle that covers the screen; no quad mesh is involved.
      EXPECT_EQ(drawn.draws[0].vertexCount, 3);
      // A scale of 1 and an offset of 0 on both axes: the picture is copied whole and unflipped.
      EXPECT_EQ(*drawn.draws[0].properties.GetVector(Material::PropertyToID("_BlitScaleBias")),
                engine::Vector4(1, 1, 0, 0));
    } else if (c.glassBlur) {
      // Drawn over the frame before post-processing, through the glass blur's last level.
      ASSERT_EQ(Recorded(frame, kEffect), 1) << c.name;
      // Starts at the first pass merely to have a valid pointer. The assertion above ensures that
      // the loop finds the effect's pass and replaces it.
      const auto* blur = &frame.passes.front();
      for (const auto& pass : frame.passes)
        if (pass.name == kEffect) blur = &pass;
      EXPECT_EQ(blur->colorAttachments, std::vector<std::string>{FrameRenderer::IntermediateColorName});
      // It reads the glass blur's level first (the picture the drops show), then the normal map,
      // and draws over the frame it reads.
      EXPECT_EQ(blur->reads, (std::vector<std::string>{blur->reads.front(), simulator->NormalMap()->name,
                                                       FrameRenderer::IntermediateColorName}));
      ASSERT_EQ(blur->draws.size(), 1u);
      const auto& draw = blur->draws[0];
      EXPECT_EQ(draw.shader, RainDropsCpuPrograms::BlurredScreenShader);
      EXPECT_EQ(draw.vertexCount, 3);
      // Ties the first texture in the read list to the one the draw binds as its blur source. The
      // check after it makes sure that this is not simply the frame's own sharp colour.
      EXPECT_EQ(draw.properties.GetTexture(Material::PropertyToID("_RainDropsBlurTexture"))->name, blur->reads[0]);
      EXPECT_NE(blur->reads[0], FrameRenderer::IntermediateColorName);
      EXPECT_EQ(draw.properties.GetTexture(Material::PropertyToID("_NormalMap"))->name, blur->reads[1]);
      // Nothing in this fixture sets the edge, so the value comes from the feature itself, whereas
      // the lightening is carried over from the simulator's screen material.
      EXPECT_EQ(*draw.properties.GetFloat(Material::PropertyToID("_DropOpacityEdge")), 0.25f);
      EXPECT_EQ(*draw.properties.GetFloat(Material::PropertyToID("_Lighten")),
                simulator->postRenderMaterial->GetFloat(Material::PropertyToID("_Lighten")));
    } else {
      // Without the glass blur's picture in this frame the drops are not drawn at all.
      EXPECT_EQ(Recorded(frame, kEffect), 0) << c.name;
    }
    // Loops over a copy because RemoveFeature changes the renderer's own list. Emptying it keeps
    // this case's passes out of the next one, and the screen pointer is not to be used after this.
    for (const auto& feature : std::vector(FrameRenderer::features())) FrameRenderer::RemoveFeature(feature.get());
  }
}

// Takes away one thing the passes depend on at a time and looks at what is still enqueued. The
// steps build on each other, so their order matters.
TEST_F(RainDropsRenderFeaturesTest, MissingPiecesSkipThePasses) {
  Camera* preview = MakeCamera("Preview", 1, CameraType::Preview);
  Camera* reflection = MakeCamera("Reflection", 2, CameraType::Reflection);
  RainDropsEffectRendererFeature* screen = AddFeatures(false, false);
  harness.StepFrames(3);
  for (const FrameRecord& frame : FrameRenderer::lastFrame()) {
    // The preview and reflection cameras get a record each but neither of the two passes.
    const bool game = frame.cameraData.camera == main;
    EXPECT_EQ(Enqueued(frame, kEffect) != nullptr, game) << frame.cameraData.camera->name();
    EXPECT_EQ(Enqueued(frame, kNormalMap) != nullptr, game) << frame.cameraData.camera->name();
  }
  // With these two off, the front record in the rest of the test can only be the main camera's.
  preview->SetEnabled(false);
  reflection->SetEnabled(false);

  // The effect switched off in the volumes (no rain for 2 s, the hood view, a muted preview).
  effect->enabled.Override(false);
  // The simulator is paused along with it, since a running step would switch the effect on again,
  // as the next few lines show.
  simulator->IsSimulated = false;
  harness.Step();
  EXPECT_EQ(Enqueued(FrameRenderer::lastFrame().front(), kEffect), nullptr);
  // The volume override is not undone by hand; the resumed simulator turns the effect back on
  // within one step.
  simulator->IsSimulated = true;
  harness.Step();
  EXPECT_NE(Enqueued(FrameRenderer::lastFrame().front(), kEffect), nullptr);

  // The simulator draws the map itself on the legacy path; the screen effect still distorts.
  simulator->renderPath = RainDropsSimulator::RenderPath::LegacyCommandBuffer;
  harness.Step();
  EXPECT_EQ(Enqueued(FrameRenderer::lastFrame().front(), kNormalMap), nullptr);
  EXPECT_EQ(Recorded(FrameRenderer::lastFrame().front(), kEffect), 1);

  // No screen material, or no simulator at all.
  screen->m_Material = nullptr;
  harness.Step();
  EXPECT_EQ(Enqueued(FrameRenderer::lastFrame().front(), kEffect), nullptr);
  // Back to the path on which the feature draws the map, so that a missing pass below is down to
  // the missing simulator and not to the legacy path.
  simulator->renderPath = RainDropsSimulator::RenderPath::RenderGraphFeature;
  engine::Object::Destroy(simulator->gameObject());
  harness.StepFrames(2);
  EXPECT_EQ(Enqueued(FrameRenderer::lastFrame().front(), kNormalMap), nullptr);
}

// The pixels follow the record: with the processor programs in, the drops on the lens bend and
// brighten the rasterized picture, and a lens without drops leaves it as it was.
class RainDropsPixelsTest : public RainDropsRenderFeaturesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RainDropsPixelsTest, ARasterizedRainyFrameShowsTheDrops) {
  using engine::render::PixelBuffer;
  using engine::render::PixelRenderer;
  using engine::render::Shader;
  // One flag selects the blurred setting, its shader and the glass blur together, so each run
  // covers a complete form.
  const bool blurred = GetParam();
  // The pixel renderer needs programs it can run on the processor; they are registered before the
  // materials are given shaders of the same names.
  RainDropsCpuPrograms::Register();
  WindshieldEffects::WindshieldBlurPrograms::Register();
  // A small picture keeps 45 rendered frames cheap: 96 by 54 is 5184 pixels.
  Camera::SetScreenSize(96, 54);
  simulator->dropRenderMaterial->shader = Shader::Add(RainDropsCpuPrograms::DropShader);
  simulator->decayRenderMaterial->shader = Shader::Add(RainDropsCpuPrograms::DecayShader);
  simulator->postRenderMaterial->shader = Shader::Add(RainDropsCpuPrograms::ScreenShader);
  simulator->postRenderMaterial->SetFloat(Material::PropertyToID("_Distortion_Intensity"), 0.05f);
  simulator->postRenderMaterial->SetFloat(Material::PropertyToID("_Lighten"), 0.4f);
  simulator->postRenderMaterial->SetFloat(Material::PropertyToID("_Lighten"), blurred ? 0.8f : 0.4f);
  RainDropsEffectRendererFeature* screen = AddFeatures(blurred, blurred, blurred);
  // Rendered only here, once a frame, so every frame's map is drawn in pixels.
  main->SetEnabled(false);
  main->backgroundColor = {0.2f, 0.3f, 0.5f, 1};

  // Counts the pixels that the screen effect alone is responsible for, by rendering the same frame
  // again with that feature off. The second render leaves the drops' map as it is, because the
  // simulator hands it out for drawing once per simulated frame. The feature is switched on again
  // before returning, so later frames are complete.
  auto differing = [&](const PixelBuffer& shown) {
    screen->isActive = false;
    const PixelBuffer plain = PixelRenderer::Render(*main).image;
    screen->isActive = true;
    int count = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) count += shown.GetPixel(x, y) == plain.GetPixel(x, y) ? 0 : 1;
    return count;
  };

  // Rain is turned off before the first step, so this lens has never had a drop and its map holds
  // no old trails.
  Weather::WeatherManager::Instance()->SetRain(0);
  engine::render::FramePixels frame;
  for (int i = 0; i < 5; ++i) {
    harness.Step();
    frame = PixelRenderer::Render(*main);
  }
  EXPECT_EQ(simulator->ActiveCount(), 0);
  // Without drops the effect must be exact, not merely close: a single altered pixel fails here.
  EXPECT_EQ(differing(frame.image), 0);

  Weather::WeatherManager::Instance()->SetRain(1);
  // Forty frames at 60 a second are about 0.67 s; at some seventy attempts a second that makes
  // around 46 drops, well above the 20 asked for below.
  for (int i = 0; i < 40; ++i) {
    harness.Step();
    frame = PixelRenderer::Render(*main);
  }
  ASSERT_GT(simulator->ActiveCount(), 20);
  // Entries in programsRun read as pass name, colon, program name.
  const std::string screenProgram = std::string(kEffect) + ": " +
                                    (blurred ? RainDropsCpuPrograms::BlurredScreenShader : RainDropsCpuPrograms::ScreenShader);
  // Fade, drops and screen are the least there can be. The blurred form may run the glass blur's
  // programs in between, so only the first two entries and the last are pinned.
  ASSERT_GE(frame.programsRun.size(), 3u);
  EXPECT_EQ(frame.programsRun[0], std::string(kNormalMap) + ": " + RainDropsCpuPrograms::DecayShader);
  EXPECT_EQ(frame.programsRun[1], std::string(kNormalMap) + ": " + RainDropsCpuPrograms::DropShader);
  EXPECT_EQ(frame.programsRun.back(), screenProgram);
  const int changed = differing(frame.image);
  EXPECT_GT(changed, 20);
  // The upper bound demands at least one untouched pixel, so an effect that shifts or tints the
  // whole picture does not pass as drops.
  EXPECT_LT(changed, 96 * 54);
}

// Runs the test with false and then true, and names the two runs instead of numbering them.
INSTANTIATE_TEST_SUITE_P(PlainAndBlurred, RainDropsPixelsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Blurred" : "Plain"; });

}  // namespace
