/*
 * Tests two components that change camera rendering during drone mode and must give back what they
 * found. The first works on a private copy of a volume profile, where depth of field follows
 * either a manual distance or a smoothed automatic focus. The second replaces the camera's
 * anti-aliasing on entry, raises the quality while a photo is taken and restores the camera's own
 * settings on exit. Focus timing is driven with fixed 1/60 s steps, and state changes are raised
 * directly on the manager's event.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drone/DroneAntiAliasing.h"
#include "drone/DroneManager.h"
#include "drone/DronePost.h"
#include "drone/UISwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/ScreenSpaceLensFlare.h"
#include "engine/render/Volume.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;
using Corvane::Drone::DroneManager;
using engine::GameObject;
using Mode = AntialiasingMode;
using Quality = AntialiasingQuality;

class DronePostTest : public test::EngineTest {
 protected:
  DronePost* Build() {
    GameObject* go = GameObject::Create("Drone Volume");
    go->SetActive(false);
    volume = go->AddComponent<Volume>();
    // The profile is remembered before the component wakes, because from then on the volume holds
    // a private copy instead.
    shared = volume->profile;
    shared->Add<DepthOfField>();
    shared->Add<ScreenSpaceLensFlare>();
    post = go->AddComponent<DronePost>();
    post->cameraTransform = GameObject::Create("Drone Camera")->transform();
    // Activation comes last, so the component finds the effects and its camera transform in place
    // when it wakes.
    go->SetActive(true);
    harness.Step();
    return post;
  }
  Volume* volume = nullptr;
  std::shared_ptr<VolumeProfile> shared;
  DronePost* post = nullptr;
};

TEST_F(DronePostTest, TheRowsWriteAPrivateCopyAndStartFromGaussianAutoFocus) {
  Build();
  ASSERT_NE(post->depthOfField(), nullptr);
  EXPECT_NE(volume->profile, shared) << "the shared profile is never changed";
  EXPECT_EQ(shared->TryGet<DepthOfField>()->mode.value, DepthOfFieldMode::Off);
  EXPECT_EQ(post->depthOfField()->mode.value, DepthOfFieldMode::Gaussian);
  EXPECT_FLOAT_EQ(post->depthOfField()->aperture.value, 2.8f);
  EXPECT_FLOAT_EQ(post->lensFlare()->intensity.value, 0);
  // A row value of 50 comes out as an intensity of 10, so the row and the effect use different
  // scales.
  post->SetFlares(50);
  EXPECT_FLOAT_EQ(post->lensFlare()->intensity.value, 10);
  engine::Object::Destroy(post);
  harness.Step();
  EXPECT_EQ(volume->profile, shared) << "the copy goes with the component";
}

TEST_F(DronePostTest, TheModeRoundsHalvesToEven) {
  Build();
  struct Case {
    float value;
    DepthOfFieldMode mode;
  };
  // Values are rounded and then held within 0 to 2. Rounding halves up would turn 0.5 into
  // Gaussian, and rounding them down would turn 1.5 into Gaussian, so these two rows together pin
  // down half-to-even. The values -3 and 9 show the two ends.
  const Case cases[] = {{0.5f, DepthOfFieldMode::Off},      {1.5f, DepthOfFieldMode::Bokeh},
                        {2.5f, DepthOfFieldMode::Bokeh},    {1.4f, DepthOfFieldMode::Gaussian},
                        {-3, DepthOfFieldMode::Off},        {9, DepthOfFieldMode::Bokeh}};
  for (const Case& c : cases) {
    post->SetDofMode(c.value);
    EXPECT_EQ(post->depthOfField()->mode.value, c.mode) << c.value;
  }
}

TEST_F(DronePostTest, AManualDistanceFixesTheFocusAndTheGaussianBandFollowsIt) {
  Build();
  post->SetDofDistance(0.06f);
  DepthOfField* dof = post->depthOfField();
  EXPECT_FLOAT_EQ(dof->focusDistance.value, 0.1f) << "the focus distance keeps its own lower bound";
  // The band is computed from the requested 0.06 and not from the focus distance that was raised
  // to 0.1: the start is 1.1 x 0.06 = 0.066, and the end is 0.1 x 0.06 + 1.48 = 1.486.
  EXPECT_NEAR(dof->gaussianStart.value, 0.066f, 1e-6f);
  EXPECT_NEAR(dof->gaussianEnd.value, 0.006f + 1.48f, 1e-6f);
  harness.Step();
  EXPECT_NEAR(dof->gaussianStart.value, 0.066f, 1e-6f) << "manual focus is not moved by the automatic one";
  // Exactly 0.05 still means automatic, so manual focus begins just above it.
  post->SetDofDistance(0.05f);
  harness.Step();
  EXPECT_GT(post->CurrentDistance(), 0) << "0.05 still counts as automatic";
}

TEST_F(DronePostTest, AutomaticFocusOnOpenSkySettlesAtSixtyMetres) {
  Build();
  // Ten seconds of frames give the smoothed distance time to settle. No collider is placed in the
  // scene, so the focus falls back to its far value.
  for (int i = 0; i < 600; ++i) harness.Step(1.0f / 60);
  EXPECT_NEAR(post->CurrentDistance(), 60, 0.01f);
}

TEST_F(DronePostTest, AJumpFromTwoToSixtyMetresTakesAboutTwoSeconds) {
  Build();
  post->SetDofDistance(3);
  // Ten seconds at 2 metres bring the smoothed distance to rest, so the jump starts from a known
  // point.
  for (int i = 0; i < 600; ++i) post->StepFocus(2, 1.0f / 60);
  ASSERT_NEAR(post->CurrentDistance(), 2, 1e-3f);
  int frames = 0;
  float trailing = 0;
  // The target moves at 30 metres per second, so 58 metres take about 1.93 s, or 116 frames. The
  // tolerance of 0.02 s allows for roughly one frame, and the limit of 1000 ends the loop if the
  // target stalls.
  while (post->TargetDistance() < 60 && frames < 1000) {
    post->StepFocus(60, 1.0f / 60);
    ++frames;
    trailing = post->TargetDistance() - post->CurrentDistance();
  }
  // The smoothed distance is a second stage behind the target: when the target arrives at 60, it
  // must still be more than a metre short.
  EXPECT_NEAR(frames / 60.0f, 58.0f / 30.0f, 0.02f);
  EXPECT_GT(trailing, 1) << "the smoothed distance trails behind";
}

TEST_F(DronePostTest, WithoutAVolumeTheRowsDoNothing) {
  GameObject* go = GameObject::Create("Bare");
  auto* bare = go->AddComponent<DronePost>();
  EXPECT_TRUE(log().Contains("[DronePost] "));
  bare->SetDofMode(2);
  bare->SetFlares(100);
  EXPECT_EQ(bare->depthOfField(), nullptr);
}

class DroneAntiAliasingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("Drone Manager")->AddComponent<DroneManager>();
    auto* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    settings = eye->AddComponent<PipelineCameraData>();
    // The camera's own settings differ in mode and in quality from the None and Medium of a fresh
    // drone entry, so both restoring and failing to restore would be visible.
    settings->antialiasing = Mode::SubpixelMorphologicalAntiAliasing;
    settings->antialiasingQuality = Quality::High;
    GameObject* row = GameObject::Create("AA Switch");
    toggle = row->AddComponent<Corvane::Drone::UISwitch>();
    // The switch starts on, so the entry has to turn it off visibly.
    toggle->_isOn = true;
    aa = GameObject::Create("Drone AA")->AddComponent<DroneAntiAliasing>();
    aa->_switch = toggle;
  }
  void Drone(bool on) { DroneManager::OnStateChanged.Raise(on); }
  std::pair<Mode, Quality> Now() const { return {settings->antialiasing, settings->antialiasingQuality}; }

  PipelineCameraData* settings = nullptr;
  Corvane::Drone::UISwitch* toggle = nullptr;
  DroneAntiAliasing* aa = nullptr;
};

TEST_F(DroneAntiAliasingTest, DroneModeStartsWithoutAndGivesTheCamerasOwnBack) {
  Drone(true);
  EXPECT_EQ(Now(), std::make_pair(Mode::None, Quality::Medium));
  EXPECT_FALSE(toggle->IsOn());
  Drone(false);
  EXPECT_EQ(Now(), std::make_pair(Mode::SubpixelMorphologicalAntiAliasing, Quality::High));
}

TEST_F(DroneAntiAliasingTest, PhotosRenderAtHighAndTheSwitchWaitsForThem) {
  struct Step {
    const char* what;
    int action;  // 0 switch off, 1 switch on, 2 begin photo, 3 end photo
    Mode mode;
    Quality quality;
  };
  // The rows build on each other. A switch change during a photo is remembered but not applied, so
  // the photo stays at High and the mode becomes None only when it ends. Beginning twice needs
  // just one end, and an end without a photo changes nothing. The last three rows show that with
  // the switch left on, only the quality drops back to Medium.
  const Step steps[] = {
      {"switch on", 1, Mode::SubpixelMorphologicalAntiAliasing, Quality::Medium},
      {"photo", 2, Mode::SubpixelMorphologicalAntiAliasing, Quality::High},
      {"switch off during the photo", 0, Mode::SubpixelMorphologicalAntiAliasing, Quality::High},
      {"second begin keeps the first", 2, Mode::SubpixelMorphologicalAntiAliasing, Quality::High},
      {"photo done", 3, Mode::None, Quality::Medium},
      {"end without a photo", 3, Mode::None, Quality::Medium},
      {"switch on", 1, Mode::SubpixelMorphologicalAntiAliasing, Quality::Medium},
      {"photo", 2, Mode::SubpixelMorphologicalAntiAliasing, Quality::High},
      {"photo done", 3, Mode::SubpixelMorphologicalAntiAliasing, Quality::Medium},
  };
  Drone(true);
  for (const Step& s : steps) {
    if (s.action == 0) aa->SetEnabled(false);
    if (s.action == 1) aa->SetEnabled(1.0f);
    if (s.action == 2) aa->BeginPhoto(nullptr);
    if (s.action == 3) aa->EndPhoto();
    EXPECT_EQ(Now(), std::make_pair(s.mode, s.quality)) << s.what;
  }
  // Leaving drone mode has to close the open photo as well, and give back the settings from before
  // entry instead of those from before the photo.
  aa->BeginPhoto(nullptr);
  Drone(false);
  EXPECT_FALSE(aa->InPhoto());
  EXPECT_EQ(Now(), std::make_pair(Mode::SubpixelMorphologicalAntiAliasing, Quality::High))
      << "leaving mid-photo still gives the camera its own settings";
}

TEST_F(DroneAntiAliasingTest, WithoutACameraNothingChanges) {
  // The camera is gone before drone mode begins, so there are no settings to hold or give back and
  // the component reports that in the log.
  engine::Object::DestroyImmediate(settings->gameObject());
  Drone(true);
  EXPECT_TRUE(log().Contains("[DroneAntiAliasing] "));
  EXPECT_FALSE(aa->IsHeld());
  // Nothing is checked after this call; it only has to return without a camera to write to.
  aa->SetEnabled(true);
}

}  // namespace
