/*
 * Drives a small rain surface through start, ticks and destruction, and checks what it dispatches,
 * how its buffers and textures swap and which texture the glass ends up reading. MakeSurface()
 * only configures the component; the next harness.Step() starts it. A tick is then a call to
 * UpdateLogic(), which does its first part at once, followed by another step that lets it finish.
 * Commands are read back from the static Graphics record, so tests that count dispatches clear it
 * first. Both the compute shader path and the processor path are covered.
 */
#include "rendering/WindshieldRain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "rendering/Wipers.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::render::ComputeShader;
using engine::render::DeviceInfo;
using engine::render::GpuCommand;
using engine::render::Graphics;
using engine::render::Material;
using engine::render::Shader;
using WindshieldEffects::RainPostProcess;
using WindshieldEffects::RainPostProcessProfile;
using WindshieldEffects::WindshieldRain;
using WindshieldEffects::Wipers;

// The order of the kernels matters: the test of the wiper records reads a buffer binding by index
// 1, the place of CSUpdatePhysics in this list.
std::shared_ptr<ComputeShader> RainCompute() {
  return std::make_shared<ComputeShader>("WindshieldRain",
                                         std::vector<std::string>{"CSInit", "CSUpdatePhysics", "CSToTexture", "CSInitTextures"},
                                         std::vector<std::string>{"TURBULANCE_ENABLED", "WIPERS_ENABLED"});
}

class WindshieldRainTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A tick waits for its camera before it can finish, so one exists before any surface is made.
    GameObject::Create("Camera")->AddComponent<engine::render::Camera>();
    car = GameObject::Create("Car");
    glass = std::make_shared<Material>("Glass");
  }

  // A small surface (the defaults would hold 163,840 slots) that waits for the test to start it.
  WindshieldRain* MakeSurface(bool wipers = false, int arms = 0) {
    auto* rain = car->AddComponent<WindshieldRain>();
    // 20 x 10 gives 200 cells. Neither side is a multiple of 8, which lets the start test see the
    // group counts being rounded up.
    rain->m_GridDimensions = {20, 10};
    rain->m_Resolution = {64, 32};
    rain->m_ComputeShader = RainCompute();
    rain->m_FullScreenRasterMaterial =
        std::make_shared<Material>(Shader::Add("WindshieldRainRaster", {"WIPERS_ENABLED"}));
    rain->m_EnableTurbulance = false;
    rain->m_WipersEnabled = wipers;
    rain->m_RainMaterial = glass;
    rain->m_WindshieldPlane = std::make_shared<WindshieldEffects::WindshieldPlane>();
    if (wipers) {
      auto* w = car->AddComponent<Wipers>();
      // The wipers and the surface point at each other, and both links are in place before the
      // first step starts them.
      w->rainScript = rain;
      w->m_WipersRasterMaterial = std::make_shared<Material>("WipersRaster");
      for (int i = 0; i < arms; ++i) {
        WindshieldEffects::WiperObject arm;
        arm.originPos = GameObject::Create("Pivot")->transform();
        arm.startPos = GameObject::Create("Start")->transform();
        arm.endPos = GameObject::Create("End")->transform();
        // Only the end is moved, 0.4 up, so the blade has a length; pivot and start stay where
        // they were created.
        arm.endPos->SetPosition({0, 0.4f, 0});
        w->wipers.push_back(arm);
      }
      rain->m_WipersScript = w;
    }
    return rain;
  }

  // Returns the recorded dispatches of one kernel in the order they ran. The pointers refer to
  // entries of the Graphics record, so use them before more commands run or the record is cleared.
  static std::vector<const GpuCommand*> Dispatches(const std::string& kernel) {
    std::vector<const GpuCommand*> found;
    for (const GpuCommand& c : Graphics::executed())
      if (c.kind == GpuCommand::Kind::Dispatch && c.name == kernel) found.push_back(&c);
    return found;
  }

  GameObject* car = nullptr;
  // Stands in for the windshield's material; its _HeightMap shows which texture the surface handed
  // over.
  std::shared_ptr<Material> glass;
};

TEST_F(WindshieldRainTest, TheGraphicsPathNeedsComputeShadersAndOnAndroidVulkan) {
  struct Case {
    bool compute;
    const char* api;
    bool gpu;
  };
  // Both conditions must hold: compute support fails with OpenGLES3, and Vulkan fails without
  // compute support.
  const Case cases[] = {{true, "Vulkan", true}, {true, "OpenGLES3", false}, {false, "Vulkan", false}, {false, "OpenGLES3", false}};
  for (const Case& c : cases) {
    DeviceInfo::SetSupportsComputeShaders(c.compute);
    DeviceInfo::SetGraphicsDeviceType(c.api);
    EXPECT_EQ(WindshieldRain::UseGPU(), c.gpu) << c.api << (c.compute ? " with compute" : " without compute");
  }
}

// Start builds the grid and the textures: the dispatches cover the grid and the texture in
// groups of 8 x 8, rounded up.
TEST_F(WindshieldRainTest, StartDispatchesOverTheGridAndTheTextureInGroupsOfEight) {
  Graphics::ClearExecuted();
  WindshieldRain* rain = MakeSurface();
  harness.Step();
  ASSERT_TRUE(rain->IsInitialized());
  ASSERT_EQ(Dispatches("CSInitTextures").size(), 1u);
  // The 64 x 32 texture divides evenly: 64 / 8 = 8 groups across and 32 / 8 = 4 down.
  EXPECT_EQ(Dispatches("CSInitTextures")[0]->groupsX, 8);
  EXPECT_EQ(Dispatches("CSInitTextures")[0]->groupsY, 4);
  ASSERT_EQ(Dispatches("CSInit").size(), 1u);
  // 20 / 8 = 2.5 becomes 3 and 10 / 8 = 1.25 becomes 2; rounding down would leave the last cells
  // of each row and column untouched.
  EXPECT_EQ(Dispatches("CSInit")[0]->groupsX, 3);  // 20 cells
  EXPECT_EQ(Dispatches("CSInit")[0]->groupsY, 2);  // 10 cells
  // Each of the 200 cells owns 5 droplet slots, so there are 1,000 slots, while the count buffer
  // has one entry per cell.
  EXPECT_EQ(rain->GetBuffer(0)->count(), 20 * 10 * 5);
  EXPECT_EQ(rain->GetBuffer(0)->stride(), 20);
  EXPECT_EQ(rain->GetCountBuffer(1)->count(), 200);
  EXPECT_EQ(rain->GetCurrTexture()->name, "RainRT1");
  EXPECT_EQ(rain->GetCurrTexture()->graphicsFormat(), engine::render::GraphicsFormat::R16G16B16A16_SFloat);
  EXPECT_TRUE(rain->GetCurrTexture()->enableRandomWrite);

  Graphics::ClearExecuted();
  auto tick = rain->UpdateLogic();
  // The physics dispatch is already recorded although no frame has passed since the call: it
  // happens before the tick's first wait.
  ASSERT_EQ(Dispatches("CSUpdatePhysics").size(), 1u);
  EXPECT_EQ(Dispatches("CSUpdatePhysics")[0]->groupsX, 3);
  harness.Step();
  EXPECT_EQ(tick.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(WindshieldRainTest, WithoutHalfFloatTexturesTheSurfaceWarnsAndUsesFloats) {
  // The format is refused before the surface starts, because the textures are created during
  // start.
  DeviceInfo::SetFormatSupported(engine::render::GraphicsFormat::R16G16B16A16_SFloat, false);
  WindshieldRain* rain = MakeSurface();
  harness.Step();
  EXPECT_TRUE(log().Contains("[WindshieldRain] ARGBHalf not supported on this device. Falling back..."));
  EXPECT_EQ(rain->GetCurrTexture()->graphicsFormat(), engine::render::GraphicsFormat::R32G32B32A32_SFloat);
}

// Every tick flips both ping-pong flags: the texture just drawn is the next tick's source, and
// the buffer just written the next tick's In.
TEST_F(WindshieldRainTest, EachTickFlipsTheBuffersAndTexturesAndFeedsTheGlass) {
  WindshieldRain* rain = MakeSurface();
  harness.Step();
  // Index 0 is the buffer the next tick reads and index 1 the one it writes; a flip exchanges the
  // two.
  const auto firstOut = rain->GetBuffer(1);
  const auto firstCurrent = rain->GetCurrTexture();
  for (int tick = 0; tick < 3; ++tick) {
    const bool before = rain->bufferSwapped();
    // Taken before the tick, because the flip at its end makes GetCurrTexture() return the other
    // texture of the pair.
    const auto drawn = rain->GetCurrTexture();
    auto step = rain->UpdateLogic();
    harness.Step();
    EXPECT_NE(rain->bufferSwapped(), before);
    EXPECT_EQ(rain->textureSwapped(), rain->bufferSwapped());
    EXPECT_EQ(rain->GetPrevTexture(), drawn);
    EXPECT_EQ(glass->GetTexture(Material::PropertyToID("_HeightMap")), drawn);
  }
  // Three flips leave the pair exchanged, so the first Out buffer is now In. After an even number
  // it would be back at index 1.
  EXPECT_EQ(rain->GetBuffer(0), firstOut);  // odd number of ticks
  EXPECT_NE(rain->GetCurrTexture(), firstCurrent);
}

// The first tick measures its step from the surface's start; a tick due while the last one
// still waits for its camera is skipped and counted.
TEST_F(WindshieldRainTest, TheFirstStepRunsFromStartAndOverlappingTicksAreSkipped) {
  // Moves the clock well past zero first, so a step wrongly measured from time 0 would come out
  // more than five seconds too long and fail the check below.
  harness.StepSeconds(5);
  WindshieldRain* rain = MakeSurface();
  harness.Step();
  const float started = engine::Time::time();
  // Frames pass between start and the first tick so that the expected step is greater than zero.
  harness.StepFrames(3);
  auto first = rain->UpdateLogic();
  EXPECT_TRUE(rain->tickInFlight());
  EXPECT_NEAR(rain->m_ComputeShader->GetFloat(Material::PropertyToID("_DeltaTime")), engine::Time::time() - started,
              1e-5f);
  // No frame has run since the first call, so that tick is still in flight. This one returns
  // already completed and only raises the skip counter.
  auto second = rain->UpdateLogic();
  EXPECT_EQ(second.Status(), engine::TaskStatus::Succeeded);
  EXPECT_EQ(rain->skippedTicks(), 1);
  harness.Step();
  EXPECT_FALSE(rain->tickInFlight());
  EXPECT_TRUE(rain->bufferSwapped());  // one flip, not two
}

TEST_F(WindshieldRainTest, TheInfluenceDistanceIsClampedAndStoredBack) {
  WindshieldRain* rain = MakeSurface();
  harness.Step();
  const int id = Material::PropertyToID("_DropsInfluenceDistance");
  struct Case {
    float set, stored;
  };
  // The allowed range is 0 to 1: 3 becomes 1, -2 becomes 0 and 0.5 is kept. The clamped value
  // replaces the one in the public field.
  for (Case c : {Case{3, 1}, Case{-2, 0}, Case{0.5f, 0.5f}}) {
    rain->m_DropsInfluenceDistance = c.set;
    rain->UpdateShaderValues();
    EXPECT_EQ(rain->m_DropsInfluenceDistance, c.stored);
    // The shader gets a distance, not the fraction: the stored value times the largest cell size,
    // so 0.5 means half a cell.
    EXPECT_FLOAT_EQ(rain->m_ComputeShader->GetFloat(id), rain->GetMaxCellSize() * c.stored);
  }
  // The loop left the field at 0.5, so the 0 sent to the shader comes from the switch alone.
  rain->m_EnableDropsInfluence = false;
  rain->UpdateShaderValues();
  EXPECT_EQ(rain->m_ComputeShader->GetFloat(id), 0);
}

// Wipers on but with no arms: the graphics step still runs (without wipers) instead of leaving
// the droplets frozen; wipers that have not started yet skip the step.
TEST_F(WindshieldRainTest, WipersWithoutArmsLetTheGraphicsStepRun) {
  WindshieldRain* rain = MakeSurface(true, 0);
  harness.Step();
  EXPECT_TRUE(log().Contains("No Wipers Objects assigned in the Wipers script!"));
  EXPECT_EQ(rain->wipersBuffer(), nullptr);
  // Cleared after start, so the single physics dispatch below belongs to the tick.
  Graphics::ClearExecuted();
  auto tick = rain->UpdateLogic();
  EXPECT_EQ(Dispatches("CSUpdatePhysics").size(), 1u);
  // The shader is told of 0 arms, which matters because no record buffer exists in this case.
  EXPECT_EQ(rain->m_ComputeShader->GetInt(Material::PropertyToID("_WipersCount")), 0);
  harness.Step();
  EXPECT_EQ(tick.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(WindshieldRainTest, WipersWithArmsUploadTheirRecordsEachGraphicsStep) {
  WindshieldRain* rain = MakeSurface(true, 2);
  harness.Step();
  ASSERT_NE(rain->wipersBuffer(), nullptr);
  EXPECT_EQ(rain->wipersBuffer()->count(), 2);
  // A record is ten floats of 4 bytes: a two-part origin and two four-part blades, the current and
  // the earlier one.
  EXPECT_EQ(rain->wipersBuffer()->stride(), 40);
  auto tick = rain->UpdateLogic();
  EXPECT_EQ(rain->wipersBuffer()->uploads(), 1);
  // Kernel 1 is CSUpdatePhysics; the records must be bound to the kernel that moves the droplets.
  EXPECT_EQ(rain->m_ComputeShader->GetBuffer(1, Material::PropertyToID("_Wipers")), rain->wipersBuffer());
  harness.Step();
}

// The glass gets the droplet texture itself without a chain, else the chain's last texture.
TEST_F(WindshieldRainTest, ThePostChainDecidesWhatTheGlassReads) {
  struct Case {
    const char* name;
    int entries;
  };
  // -1 means no profile object at all and 0 a profile with an empty list; both must hand the
  // droplet texture straight to the glass.
  for (Case c : {Case{"no chain", -1}, Case{"empty chain", 0}, Case{"two steps", 2}}) {
    SCOPED_TRACE(c.name);
    // Surfaces of earlier rounds live on in the scene and keep the glass they were given, so each
    // round gets its own car and glass.
    car = GameObject::Create(std::string("Car ") + c.name);
    glass = std::make_shared<Material>("Glass");
    WindshieldRain* rain = MakeSurface();
    auto blurred = std::make_shared<Material>("Blurred glass");
    if (c.entries >= 0) {
      rain->m_RainPostProcessProfile = std::make_shared<RainPostProcessProfile>();
      for (int i = 0; i < c.entries; ++i) {
        RainPostProcess step;
        step.material = std::make_shared<Material>("Post " + std::to_string(i));
        // Both steps write to the same property of the same material, so the later one decides
        // what it holds at the end.
        step.texturesToSet.push_back({"_Blurred", blurred});
        rain->m_RainPostProcessProfile->postProcesses.push_back(step);
      }
    }
    harness.Step();
    const auto drawn = rain->GetCurrTexture();
    auto tick = rain->UpdateLogic();
    harness.Step();
    const auto heightMap = glass->GetTexture(Material::PropertyToID("_HeightMap"));
    if (c.entries <= 0) {
      EXPECT_EQ(heightMap, drawn);
      continue;
    }
    // Read from the profile, because push_back stored copies and the render textures are set on
    // those entries, not on the local step.
    const auto& chain = rain->m_RainPostProcessProfile->postProcesses;
    EXPECT_EQ(heightMap, chain.back().renderTexture);
    // The chain runs droplets, step 0, texture 0, step 1, texture 1, glass: each step reads what
    // the one before it drew.
    EXPECT_EQ(chain[1].material->GetTexture(Material::PropertyToID("_MainTex")), chain[0].renderTexture);
    EXPECT_EQ(chain[0].material->GetTexture(Material::PropertyToID("_MainTex")), drawn);
    EXPECT_EQ(chain[0].material->GetVector(Material::PropertyToID("_Resolution")), engine::Vector4(64, 32, 0, 0));
    EXPECT_EQ(blurred->GetTexture(Material::PropertyToID("_Blurred")), chain[1].renderTexture);
  }
}

// Where compute shaders may not run, the step runs on the job system and its result is uploaded
// into the Out buffers before the drawing reads them.
TEST_F(WindshieldRainTest, TheProcessorPathUploadsItsDropletsBeforeTheDrawing) {
  // Set before the surface starts, since the graphics type decides between compute shaders and the
  // job system.
  DeviceInfo::SetGraphicsDeviceType("OpenGLES3");
  WindshieldRain* rain = MakeSurface();
  rain->m_SpawnAmount = 100;
  harness.Step();
  harness.StepFrames(2);
  Graphics::ClearExecuted();
  auto tick = rain->UpdateLogic();
  EXPECT_TRUE(Dispatches("CSUpdatePhysics").empty());
  harness.Step();
  const auto out = rain->GetBuffer(0);  // flipped: the Out buffer of that tick
  int counted = 0;
  // Adds up the droplets of all 200 cells. The total must agree with the surface's own live count,
  // which shows that the uploaded data is that of this tick.
  for (int c : rain->GetCountBuffer(0)->GetData<int>()) counted += c;
  EXPECT_GT(counted, 150);
  EXPECT_EQ(counted, rain->LiveDropletCount());
  EXPECT_EQ(rain->m_FullScreenRasterMaterial->GetBuffer(Material::PropertyToID("OutBuffer")), out);
  // Without compute shaders nothing writes to the texture at random positions, so the flag stays
  // off.
  EXPECT_FALSE(rain->GetCurrTexture()->enableRandomWrite);
}

TEST_F(WindshieldRainTest, DestroyingTheSurfaceEndsAWaitingTickWithoutDrawing) {
  DeviceInfo::SetGraphicsDeviceType("OpenGLES3");
  WindshieldRain* rain = MakeSurface();
  harness.Step();
  auto tick = rain->UpdateLogic();
  // Takes effect at once: the waiting tick is already canceled before the next frame. The step
  // after it gives any leftover work the chance to run and touch the glass.
  engine::Object::DestroyImmediate(car);
  EXPECT_EQ(tick.Status(), engine::TaskStatus::Canceled);
  harness.Step();
  EXPECT_EQ(glass->GetTexture(Material::PropertyToID("_HeightMap")), nullptr);
}

}  // namespace
