/*
 * Steps the lens-drop simulator through simulated time and checks its pool, its timers and the
 * pair of textures it keeps. Build sets up camera, weather and simulator; the tests then change
 * rain, view or settings and let the harness run frames. Drops live in a fixed pool, of which a
 * varying number is active. Each simulated frame allows one drawing of the normal map, either by a
 * render feature through BeginNormalMapRender and EndNormalMapRender or by the simulator itself on
 * the legacy path, and each drawing swaps the shown map with the history.
 */
#include "rendering/RainDropsSimulator.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeStack.h"
#include "engine/ui/Screen.h"
#include "rendering/RainDropsEffectVolumeComponent.h"
#include "support/EngineTest.h"
#include "weather/RainOcclusion.h"
#include "weather/WeatherCameraAttachment.h"
#include "weather/WeatherManager.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::render::Material;
using engine::render::MaterialRef;
using engine::render::RenderTextureRef;
using engine::render::VolumeStack;
using Weather::WeatherManager;

// Looking up into straight-down rain every attempt makes a drop and gravity pulls along the
// view, not across it; looking down nothing spawns.
const Quaternion kLookUp = Quaternion::Euler(-90, 0, 0);
const Quaternion kLookDown = Quaternion::Euler(90, 0, 0);

// A scene is built before each test. Tests that need another pool size or a fresh start call
// Restart and then Build, after which the three pointers refer to the new scene.
class RainDropsSimulatorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the drops the same on each run, so the thresholds in the tests do not
    // depend on luck.
    engine::Random::InitState(51);
    Build(400);
  }

  void Build(int maxRainCount) {
    engine::PlayerPrefs::SetInt("UseRainDrops", 1);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::render::Camera>();
    // The view is left level here. Drops land in this position too, but gravity pulls them across
    // the lens, so tests that count or compare drops turn the camera up first.
    camera = eye->transform();

    weather = GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
    weather->particleAmountCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    weather->SetRain(1);

    GameObject* probe = GameObject::Create("Weather Camera");
    auto* cover = probe->AddComponent<Weather::RainOcclusion>();
    auto* attachment = probe->AddComponent<Weather::WeatherCameraAttachment>();
    attachment->rainOcclusion = cover;

    GameObject* lens = GameObject::Create("Lens Rain");
    lens->AddComponent<engine::render::Volume>()->profile->Add<RainDropsEffectVolumeComponent>();
    simulator = lens->AddComponent<RainDropsSimulator>();
    // Set before any frame has run, because the pool takes its size when the simulator starts.
    simulator->maxRainCount = maxRainCount;
    simulator->weatherCameraAttachment = attachment;
    simulator->dropRenderMaterial = std::make_shared<Material>("Lens Drop");
    simulator->decayRenderMaterial = std::make_shared<Material>("Lens Drop Decay");
    simulator->postRenderMaterial = std::make_shared<Material>("Lens Drops");
    simulator->IsSimulated = true;
  }

  // Counts the active flags over the whole pool, as an independent check on the number the
  // simulator reports through ActiveCount.
  int LiveDrops() const {
    int live = 0;
    for (const RainDrop& drop : simulator->Drops()) live += drop.active ? 1 : 0;
    return live;
  }
  // Asks the blended volume stack and not the component, so it tells what a camera would see. No
  // component in the stack counts as off.
  bool EffectOn() const {
    auto effect = VolumeStack::Current<RainDropsEffectVolumeComponent>();
    return effect && effect->IsActive();
  }

  engine::Transform* camera = nullptr;
  WeatherManager* weather = nullptr;
  RainDropsSimulator* simulator = nullptr;
};

TEST_F(RainDropsSimulatorTest, APoolAskedForMoreThanTheCapHoldsFiveHundredAndTwelve) {
  // SetUp has already made a scene with a pool of 400, so it is discarded and built again with the
  // larger request.
  Restart();
  Build(1000);
  harness.Step();
  // The limit is written back to the public setting: 1000 asked for reads as 512 afterwards.
  EXPECT_EQ(simulator->maxRainCount, RainDropsSimulator::MaxInstances);
  EXPECT_EQ(simulator->Drops().size(), 512u);
  EXPECT_EQ(simulator->InstanceMatrices().size(), 512u);
}

TEST_F(RainDropsSimulatorTest, AboutSeventyAttemptsASecondWhateverTheFrameRate) {
  for (int fps : {30, 60, 144}) {
    Restart();
    Build(400);
    camera->SetRotation(kLookUp);
    // A wide border and a long life keep drops from leaving, and 400 slots are far more than
    // needed, so the number of live drops equals the number of attempts.
    simulator->killBorder = 10;
    simulator->dropLifetime = 100;
    harness.SetDelta(1.0f / static_cast<float>(fps));
    harness.Step();  // starts the simulator; its first step is in the next frame
    // As many frames as the rate, each 1/fps long, add up to one second: 30 steps of 1/30 s or 144
    // of 1/144 s.
    harness.StepFrames(fps);
    // One drop either way is allowed, for the part of an attempt still pending when the second
    // ends.
    EXPECT_NEAR(LiveDrops(), 70, 1) << fps << " fps";
    EXPECT_EQ(simulator->ActiveCount(), LiveDrops()) << fps << " fps";
  }
}

// Looking down makes no drops, but it still rains: the effect stays on (with nothing on the lens)
// until the rain stops, since only rain, quality and view decide whether it is raining.
TEST_F(RainDropsSimulatorTest, LookingDownSpawnsNothingAndTheDropsThereRunOff) {
  harness.StepSeconds(1);
  ASSERT_GT(simulator->ActiveCount(), 10);
  camera->SetRotation(kLookDown);
  int previous = LiveDrops();
  bool gone = false;
  // Gives up after 600 frames, ten seconds, so that drops which never leave fail the test and do
  // not hang it.
  for (int frame = 0; frame < 60 * 10 && !gone; ++frame) {
    harness.Step();
    // The count may stay level but not rise; a rise would mean that something spawned while
    // looking down.
    EXPECT_LE(LiveDrops(), previous);
    previous = LiveDrops();
    gone = simulator->ActiveCount() == 0;
  }
  ASSERT_TRUE(gone) << "the drops never ran off";
  // Longer than the two seconds the effect outlasts the rain. If looking down counted as dry, the
  // effect would be off by now.
  harness.StepSeconds(3);
  EXPECT_EQ(LiveDrops(), 0);
  EXPECT_TRUE(EffectOn());
  weather->SetRain(0);
  // Just past the two-second hold. The lens is already empty, so no drop delays the switch-off.
  harness.StepSeconds(2.1f);
  EXPECT_FALSE(EffectOn());
}

TEST_F(RainDropsSimulatorTest, WhenTheRainStopsTheEffectStaysTwoSecondsAndTheTexturesTenAfterTheLastDrop) {
  harness.StepSeconds(1);
  ASSERT_GT(simulator->ActiveCount(), 0);
  // This handle keeps the texture object reachable after the simulator lets go of it, so the test
  // can ask whether its memory was really released.
  RenderTextureRef map = simulator->NormalMap();
  ASSERT_TRUE(map);
  weather->SetRain(0);
  // Both timers are measured from the last drop and not from the end of the rain, so time is
  // counted from this point.
  ASSERT_TRUE(harness.StepUntil([&] { return simulator->ActiveCount() == 0; }, 60 * 10));
  // The waits add up from the last drop: 1.9 s is still on, 2.1 s is off, 9.8 s still has its
  // textures, and 10.1 s has them freed.
  harness.StepSeconds(1.9f);
  EXPECT_TRUE(EffectOn());
  harness.StepSeconds(0.2f);
  EXPECT_FALSE(EffectOn());
  harness.StepSeconds(7.7f);
  EXPECT_TRUE(simulator->NormalMap());
  harness.StepSeconds(0.3f);
  EXPECT_FALSE(simulator->NormalMap());
  EXPECT_FALSE(simulator->History());
  EXPECT_FALSE(map->IsCreated());
  // The material must not go on pointing at a freed texture.
  EXPECT_FALSE(simulator->postRenderMaterial->GetTexture(Material::PropertyToID("_NormalMap")));

  // Rain again: the next running step makes them anew.
  weather->SetRain(1);
  harness.StepFrames(2);
  EXPECT_TRUE(EffectOn());
  ASSERT_TRUE(simulator->NormalMap());
  EXPECT_EQ(simulator->postRenderMaterial->GetTexture(Material::PropertyToID("_NormalMap")), simulator->NormalMap());
}

TEST_F(RainDropsSimulatorTest, TheNormalMapIsTheScreenTimesTheScaleAndTheDropMaterialGetsItsAspect) {
  struct Case {
    int screenWidth, screenHeight;
    float scale;
    int width, height;
  };
  // Each side is scaled, made whole and kept at 1 or more. 1920 x 1080 at 0.25 is 480 x 270; 1001
  // x 3 gives 250.25 and 0.75, which become 250 and 1. A scale of zero or one that is not a number
  // ends at 1 x 1, never at an empty texture.
  const Case cases[] = {
      {1920, 1080, 0.25f, 480, 270}, {1280, 720, 0.25f, 320, 180}, {1920, 1080, 1, 1920, 1080},
      {1001, 3, 0.25f, 250, 1},      {1920, 1080, 0, 1, 1},        {1920, 1080, std::nanf(""), 1, 1},
  };
  const int aspectId = Material::PropertyToID("_ScreenAspect");
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
    simulator->renderResolutionScale = c.scale;
    // The textures follow a change of resolution or scale while running, without a restart of the
    // simulator.
    harness.StepFrames(2);
    ASSERT_TRUE(simulator->NormalMap());
    EXPECT_EQ(simulator->NormalMap()->width(), c.width) << c.screenWidth << "x" << c.screenHeight << " " << c.scale;
    EXPECT_EQ(simulator->NormalMap()->height(), c.height) << c.screenWidth << "x" << c.screenHeight << " " << c.scale;
    EXPECT_EQ(simulator->History()->width(), c.width);
    EXPECT_EQ(simulator->NormalMap()->graphicsFormat(), engine::render::GraphicsFormat::R16G16B16A16_SFloat);
    // The aspect is that of the texture after rounding, not of the screen: for 1001 x 3 it is 250
    // / 1 = 250, where the screen would give about 333.7.
    EXPECT_FLOAT_EQ(simulator->dropRenderMaterial->GetFloat(aspectId),
                    static_cast<float>(c.width) / static_cast<float>(c.height));
  }
  engine::Screen::SetResolution(1920, 1080);
  simulator->renderResolutionScale = 0.25f;
  harness.Step();
  EXPECT_NEAR(simulator->dropRenderMaterial->GetFloat(aspectId), 1.778f, 0.001f);
  // One second of trail left after a second: the decay per frame is 0.02 to the frame time.
  EXPECT_FLOAT_EQ(simulator->decayRenderMaterial->GetFloat(Material::PropertyToID("_SmearDecay")),
                  std::pow(0.02f, 1.0f / 60.0f));
}

TEST_F(RainDropsSimulatorTest, TheHoodViewSwitchesTheEffectOffAtOnceAndFreezesTheDrops) {
  harness.StepSeconds(0.5f);
  ASSERT_GT(simulator->ActiveCount(), 0);
  // A copy of the whole pool, inactive slots included, since the simulator goes on changing its
  // own.
  std::vector<RainDrop> frozen(simulator->Drops().begin(), simulator->Drops().end());
  simulator->IsSimulated = false;
  // A single step suffices: the two-second hold after rain does not apply to a pause.
  harness.Step();
  EXPECT_FALSE(EffectOn());
  harness.StepSeconds(3);
  for (size_t i = 0; i < frozen.size(); ++i) {
    EXPECT_EQ(simulator->Drops()[i].position, frozen[i].position) << i;
    EXPECT_EQ(simulator->Drops()[i].lifetime, frozen[i].lifetime) << i;
  }
  simulator->IsSimulated = true;
  harness.Step();
  EXPECT_TRUE(EffectOn());
  // Ageing resumes with the first step after the pause.
  EXPECT_NE(simulator->Drops()[0].lifetime, frozen[0].lifetime);
}

// The first step after the pause takes the whole way the camera went while paused as one frame's
// motion, so the drops jump by that way times velocityForce, however long the pause was.
TEST_F(RainDropsSimulatorTest, TheFirstStepAfterAPauseTakesTheWholeCameraMoveAsOneFramesVelocity) {
  // Plays one fixed scenario and returns how far each pool slot moved in x during the first step
  // after the pause. Restarting and seeding again gives both calls the same drops in the same
  // slots, so the camera's move is the only difference between them.
  auto run = [&](float moved) {
    Restart();
    engine::Random::InitState(51);
    Build(400);
    camera->SetRotation(kLookUp);
    // Without gravity the drops have no steady pull that could hide the effect of the camera.
    simulator->gravityForce = 0;
    harness.StepSeconds(0.5f);
    simulator->IsSimulated = false;
    harness.StepSeconds(2);
    // Moves along the camera's own right, so the motion shows up in the x of the lens and not in
    // its depth.
    camera->SetPosition(camera->position() + camera->right() * moved);
    std::vector<float> before, after;
    for (const RainDrop& drop : simulator->Drops()) before.push_back(drop.position.x);
    simulator->IsSimulated = true;
    harness.Step();
    for (size_t i = 0; i < before.size(); ++i) after.push_back(simulator->Drops()[i].position.x - before[i]);
    return after;
  };
  const std::vector<float> still = run(0);
  const std::vector<float> moved = run(3);
  // The size of the map for a 1920 x 1080 screen at a quarter scale, which is 16:9 or about 1.778.
  const float aspect = 480.0f / 270.0f;
  int checked = 0;
  for (size_t i = 0; i < still.size(); ++i) {
    // The simulator here is the one from the second run, as each run replaces the scene. Speed
    // multipliers match the first run because of the shared seed.
    const RainDrop& drop = simulator->Drops()[i];
    if (!drop.active) continue;
    // Subtracting the still run leaves the camera's share alone. Drops go against the camera: 3
    // units to the right give -3 / 1.778 = -1.6875, times velocityForce and the drop's own
    // multiplier.
    EXPECT_NEAR(moved[i] - still[i], -3 * simulator->velocityForce / aspect * drop.speedMultiplier, 1e-5f) << i;
    ++checked;
  }
  // Guards against a loop that skipped nearly every slot and so proved nothing.
  EXPECT_GT(checked, 10);
}

TEST_F(RainDropsSimulatorTest, TheFeatureMayDrawTheNormalMapOnceInASimulatedFrame) {
  RenderTextureRef source, target;
  EXPECT_FALSE(simulator->BeginNormalMapRender(source, target));  // not started yet
  harness.StepFrames(2);
  ASSERT_TRUE(simulator->BeginNormalMapRender(source, target));
  EXPECT_EQ(source, simulator->NormalMap());
  EXPECT_EQ(target, simulator->History());
  // A second request in the same frame is refused, and both references are cleared, so a caller
  // cannot draw into textures left over from the first.
  EXPECT_FALSE(simulator->BeginNormalMapRender(source, target));
  EXPECT_FALSE(source);
  EXPECT_FALSE(target);

  // The map just drawn becomes the one the screen effect shows.
  RenderTextureRef drawn = simulator->History();
  // Ends the turn by swapping the pair and binding the new map to the screen material.
  simulator->EndNormalMapRender();
  EXPECT_EQ(simulator->NormalMap(), drawn);
  EXPECT_EQ(simulator->postRenderMaterial->GetTexture(Material::PropertyToID("_NormalMap")), drawn);

  // Each spoil takes away one condition for drawing; the loop puts it back and expects the
  // permission to return.
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"legacy path", [&] { simulator->renderPath = RainDropsSimulator::RenderPath::LegacyCommandBuffer; }},
      {"no drop material", [&] { simulator->dropRenderMaterial = nullptr; }},
      {"no decay material", [&] { simulator->decayRenderMaterial = nullptr; }},
      {"not simulated this frame", [&] { simulator->IsSimulated = false; }},
  };
  for (const Case& c : cases) {
    // Held aside because two of the cases clear a material, and the simulator must get the same
    // objects back.
    auto drop = simulator->dropRenderMaterial, decay = simulator->decayRenderMaterial;
    c.spoil();
    harness.Step();
    EXPECT_FALSE(simulator->BeginNormalMapRender(source, target)) << c.name;
    simulator->dropRenderMaterial = drop;
    simulator->decayRenderMaterial = decay;
    simulator->renderPath = RainDropsSimulator::RenderPath::RenderGraphFeature;
    simulator->IsSimulated = true;
    harness.Step();
    // No EndNormalMapRender follows, yet the next case works: a new simulated frame opens a new
    // turn whether or not the last one was finished.
    EXPECT_TRUE(simulator->BeginNormalMapRender(source, target)) << c.name;
  }
}

TEST_F(RainDropsSimulatorTest, TheLegacyPathDrawsTheMapItselfAfterEachStepAndSwaps) {
  simulator->renderPath = RainDropsSimulator::RenderPath::LegacyCommandBuffer;
  harness.StepSeconds(0.5f);
  ASSERT_GT(simulator->ActiveCount(), 0);
  RenderTextureRef before = simulator->NormalMap(), history = simulator->History();
  // Drops the commands of the frames before, so that the counts below belong to one step.
  engine::render::Graphics::ClearExecuted();
  harness.Step();
  // The swap is already done when the step returns; no Begin or End call is needed on this path.
  EXPECT_EQ(simulator->NormalMap(), history);
  EXPECT_EQ(simulator->History(), before);
  using Kind = engine::render::GpuCommand::Kind;
  int blits = 0, draws = 0;
  // The fade is a blit into the history texture, and all active drops go out in a single instanced
  // mesh draw.
  for (const auto& command : engine::render::Graphics::executed()) {
    if (command.kind == Kind::Blit) {
      ++blits;
      EXPECT_EQ(command.material, "Lens Drop Decay");
      EXPECT_EQ(command.destination.texture, history);
    }
    if (command.kind == Kind::DrawMesh) {
      ++draws;
      EXPECT_EQ(command.material, "Lens Drop");
      EXPECT_EQ(command.instanceCount, simulator->ActiveCount());
    }
  }
  EXPECT_EQ(blits, 1);
  EXPECT_EQ(draws, 1);
}

TEST_F(RainDropsSimulatorTest, DestroyingItFreesTheTexturesAndPutsTheMaterialsBack) {
  harness.StepSeconds(0.5f);
  // The references are taken first, because the simulator is gone by the time they are examined.
  RenderTextureRef map = simulator->NormalMap(), history = simulator->History();
  MaterialRef drop = simulator->dropRenderMaterial, decay = simulator->decayRenderMaterial;
  MaterialRef post = simulator->postRenderMaterial;
  engine::Object::Destroy(simulator->gameObject());
  harness.Step();
  EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  EXPECT_FALSE(map->IsCreated());
  EXPECT_FALSE(history->IsCreated());
  EXPECT_FALSE(post->GetTexture(Material::PropertyToID("_NormalMap")));
  // Materials outlive the simulator, so what it wrote into them is set back: no map, a decay of 0
  // and an aspect of 1.
  EXPECT_EQ(decay->GetFloat(Material::PropertyToID("_SmearDecay")), 0);
  EXPECT_EQ(drop->GetFloat(Material::PropertyToID("_ScreenAspect")), 1);
  harness.StepFrames(3);
  // The missing first letter lets the search match both "Exception" and "exception".
  EXPECT_FALSE(log().Contains("xception"));
}

// The camera reads the simulator every frame, so reading it must never walk the scene.
TEST_F(RainDropsSimulatorTest, InstanceIsTheLatestMadeAndIsNeverSearchedFor) {
  // Restarted without Build, so there is no simulator in the scene at first.
  Restart();
  GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
  // Noted before the first read and compared at the very end, so one search by any of the reads
  // between would show.
  std::uint64_t searches = engine::SceneSearchCount();
  EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  auto* first = GameObject::Create("Rain A")->AddComponent<RainDropsSimulator>();
  EXPECT_EQ(RainDropsSimulator::Instance(), first);
  auto* second = GameObject::Create("Rain B")->AddComponent<RainDropsSimulator>();
  EXPECT_EQ(RainDropsSimulator::Instance(), second);

  // The older one going leaves the latest in place; the latest going leaves none, not the older.
  auto* third = GameObject::Create("Rain C")->AddComponent<RainDropsSimulator>();
  // The second is no longer the latest when it goes, so its removal must not clear the instance
  // that the third has taken over.
  engine::Object::Destroy(second->gameObject());
  harness.Step();
  EXPECT_EQ(RainDropsSimulator::Instance(), third);
  engine::Object::Destroy(third->gameObject());
  harness.Step();
  EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  // Reading while there is none is the case that would tempt a lookup on demand; repeated reads
  // must stay plain null.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(RainDropsSimulator::Instance(), nullptr);
  EXPECT_EQ(engine::SceneSearchCount(), searches);
}

}  // namespace
