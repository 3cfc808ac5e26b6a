/*
 * Takes a photo through the drone's HUD and follows the main camera's anti-aliasing along the way.
 * The fixture builds a small race scene with a camera, a canvas and the drone. The test then
 * enables drone mode, turns smoothing on, clicks the shutter and steps until the capture ends. A
 * render callback records the settings in force while the camera draws into the photo texture, so
 * they can be compared with those before and after the shot.
 */
#include "RacePhoto.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "RaceDrone.h"
#include "RenderPipelineSetup.h"
#include "drone/DroneManager.h"
#include "drone/UISwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "photo/HighResPhotoTaker.h"
#include "race/LN_UIGameplayPanel.h"
#include "support/EngineTest.h"

namespace {

using Corvane::Drone::DroneManager;
using Corvane::Drone::UISwitch;
using Corvane::Drone::PostFX::HighResPhotoTaker;
using engine::GameObject;
using namespace engine::render;

using Smoothing = std::pair<AntialiasingMode, AntialiasingQuality>;

// The race scene's drone, its shutter and the main camera the drone view renders through.
class RacePhotoTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(48, 32);
    Camera::SetScreenSize(48, 32);
    RenderPipelineSetup::Install();
    GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    auto* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    settings = eye->AddComponent<PipelineCameraData>();
    // These values differ from those of drone mode and of the shot, so the last check can tell
    // that the camera's own settings came back.
    settings->antialiasing = AntialiasingMode::FastApproximateAntialiasing;
    settings->antialiasingQuality = AntialiasingQuality::Low;
    GameObject* canvas = GameObject::Create("Race Canvas");
    GameObject* panel = GameObject::Create("Gameplay Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    auto* hud = panel->AddComponent<LN_UIGameplayPanel>();
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(panel->transform(), false);
    hud->content = content;
    // Has to come before the lookups below, which all start from DroneManager::instance().
    BuildRaceDrone(canvas);
    harness.Step();
    GameObject* drone = DroneManager::instance()->gameObject();
    taker = drone->GetComponent<HighResPhotoTaker>();
    taker->warmupFrames = 1;
    GameObject* droneHud = DroneManager::instance()->canvas->gameObject()->transform()->Find("HUD")->gameObject();
    shutter = droneHud->transform()->Find("Shutter")->gameObject()->GetComponent<engine::Button>();
    smoothingSwitch =
        droneHud->transform()->Find("Camera Panel/Anti-aliasing Switch")->gameObject()->GetComponent<UISwitch>();
    // What the photo's own render of the camera ran with.
    RenderPipelineManager::beginCameraRendering.AddHandler([this](const Camera& rendered) {
      // Other cameras, and this camera's renders to anything but the texture named Photo, are
      // passed over. If there are several photo renders, the last one's settings are kept.
      if (&rendered == camera && rendered.targetTexture() && rendered.targetTexture()->name == "Photo")
        inShot = Smoothing{settings->antialiasing, settings->antialiasingQuality};
    });
  }

  // Sends the click straight to the shutter object, with no pointer position or hit test involved,
  // and returns what Execute reports.
  bool PressShutter() {
    engine::PointerEventData click(nullptr);
    return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        shutter->gameObject(), [&](engine::IPointerClickHandler& h) { h.OnPointerClick(click); });
  }
  Smoothing Now() const { return {settings->antialiasing, settings->antialiasingQuality}; }

  Camera* camera = nullptr;
  PipelineCameraData* settings = nullptr;
  HighResPhotoTaker* taker = nullptr;
  engine::Button* shutter = nullptr;
  UISwitch* smoothingSwitch = nullptr;
  std::optional<Smoothing> inShot;
};

TEST_F(RacePhotoTest, TheShutterRendersAtTheDronesPhotoSmoothingAndGivesThePlayersChoiceBack) {
  ASSERT_NE(taker, nullptr);
  ASSERT_NE(shutter, nullptr);
  ASSERT_NE(smoothingSwitch, nullptr);
  struct Case {
    const char* name;
    bool switchOffDuringShot;
    Smoothing after;
  };
  // The second case changes the player's choice while the shot holds the camera. The photo must
  // still use High, and afterwards the new choice must apply, not the one from before the shot.
  // The quality is Medium in both cases, as the switch changes only the mode.
  const Case cases[] = {
      {"switch left on", false, {AntialiasingMode::SubpixelMorphologicalAntiAliasing, AntialiasingQuality::Medium}},
      {"switch turned off mid-shot", true, {AntialiasingMode::None, AntialiasingQuality::Medium}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the first case's recording can't pass for one from the second.
    inShot.reset();
    DroneManager::Enable(camera->transform()->position(), camera->transform()->rotation());
    harness.Step();
    ASSERT_EQ(Now(), Smoothing(AntialiasingMode::None, AntialiasingQuality::Medium)) << "drone mode starts it off";
    smoothingSwitch->SetIsOn(true);
    ASSERT_EQ(Now().first, AntialiasingMode::SubpixelMorphologicalAntiAliasing);

    ASSERT_TRUE(PressShutter());
    ASSERT_TRUE(taker->IsCapturing());
    // Comes before any further step, while the taker still reports a capture.
    if (c.switchOffDuringShot) smoothingSwitch->SetIsOn(false);
    // The capture isn't finished when the click returns. The bound makes one that never ends fail
    // the test instead of hanging it.
    ASSERT_TRUE(harness.StepUntil([&] { return !taker->IsCapturing(); }, 20000));
    ASSERT_TRUE(inShot.has_value()) << "the shot rendered the camera";
    EXPECT_EQ(*inShot, Smoothing(AntialiasingMode::SubpixelMorphologicalAntiAliasing, AntialiasingQuality::High));
    EXPECT_EQ(Now(), c.after);

    // Leaving drone mode also lets the next case start from the camera's own settings.
    DroneManager::Disable();
    harness.Step();
    EXPECT_EQ(Now(), Smoothing(AntialiasingMode::FastApproximateAntialiasing, AntialiasingQuality::Low))
        << "the camera's own settings are back once the drone is down";
  }
}

}  // namespace
