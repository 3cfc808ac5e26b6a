/*
 * Runs the filters in the drone that BuildRaceDrone sets up, with the game's render pipeline, and
 * judges them by the passes a rendered frame contains. SetUp builds the camera and the race canvas
 * first, adds the drone to that canvas and takes the filters from the manager's object. The tests
 * then pick looks while the drone is on and check the passes, the sliders of the camera panel and
 * the tiles of the carousel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceDrone.h"
#include "RenderPipelineSetup.h"
#include "drone/DroneFilterCarousel.h"
#include "drone/DroneFilterTile.h"
#include "drone/DroneFilters.h"
#include "drone/DroneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "race/LN_UIGameplayPanel.h"
#include "support/EngineTest.h"

namespace {

using Corvane::Drone::DroneManager;
using Corvane::Drone::PostFX::DroneFilters;
using engine::GameObject;
using namespace engine::render;

// The race scene's drone with the game's pipeline and a main camera to look through.
class RaceDroneFiltersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RenderPipelineSetup::Install();
    GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    auto* eye = GameObject::Create("Main Camera");
    // The tag marks this as the main camera.
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Race Canvas");
    GameObject* panel = GameObject::Create("Gameplay Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    hud = panel->AddComponent<LN_UIGameplayPanel>();
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(panel->transform(), false);
    hud->content = content;
    // Comes after the panel and its content are linked, so the drone is built into a finished
    // canvas.
    BuildRaceDrone(canvas);
    harness.Step();
    // May be null if the build added no filters; the first test asserts on that before using the
    // pointer.
    filters = DroneManager::instance()->GetComponent<DroneFilters>();
  }

  // The looks' passes on the player's camera; with `taps` also the preview's tap of it. The cars'
  // windshield glass draws in every frame and is no look.
  std::vector<std::string> Passes(bool taps = false) {
    std::vector<std::string> names;
    // Each call renders a frame of its own, so a change of filter shows without a step in between.
    // The `rfind` with position 0 tests whether the name starts with the preview's prefix.
    for (const auto& pass : FrameRenderer::Render(*camera).passes)
      if ((taps || pass.name.rfind("Drone Filters Preview", 0) != 0) && pass.name != "Draw Custom Meshes")
        names.push_back(pass.name);
    return names;
  }

  Camera* camera = nullptr;
  LN_UIGameplayPanel* hud = nullptr;
  DroneFilters* filters = nullptr;
};

TEST_F(RaceDroneFiltersTest, ALookPickedByNameShowsOnTheCameraWhileTheDroneFlies) {
  ASSERT_NE(filters, nullptr);
  // The count leaves out Off, which still has index 0 among the labels. That is why the carousel
  // has 13 tiles for 12 looks.
  EXPECT_EQ(filters->FilterCount(), 12);
  EXPECT_EQ(filters->LabelOf(0), "Off");
  DroneManager::Enable(camera->transform()->position(), camera->transform()->rotation());
  harness.Step();
  ASSERT_TRUE(filters->IsHeld());
  EXPECT_TRUE(Passes().empty()) << "Off draws nothing";
  EXPECT_EQ(Passes(true), (std::vector<std::string>{"Drone Filters Preview Tap Colour", "Drone Filters Preview Tap Depth"}))
      << "the carousel's tiles tap the player's view";

  // SetFilter takes a float, so the index found by name is cast.
  filters->SetFilter(static_cast<float>(filters->IndexOf("Poster")));
  harness.Step();
  EXPECT_EQ(Passes(), std::vector<std::string>{"Poster"});
  filters->SetFilter(static_cast<float>(filters->IndexOf("Film")));
  // Film is made of several passes, and the list fixes their order as well as their names: the
  // halation steps first, then the grain.
  EXPECT_EQ(Passes(), (std::vector<std::string>{"Halation Prefilter", "Halation Blur X", "Halation Blur Y",
                                                "Halation Composite", "Grain"}));
  // The look stays picked, but at zero intensity its passes are left out altogether.
  filters->SetIntensity(0);
  EXPECT_TRUE(Passes().empty()) << "the intensity row at 0 leaves the scene as it is";

  DroneManager::Disable();
  harness.Step();
  EXPECT_FALSE(filters->IsHeld());
  // Asked with the taps included, so the preview has to have let go of the camera too.
  EXPECT_TRUE(Passes(true).empty()) << "no look and no tap once the drone is down";
}

TEST_F(RaceDroneFiltersTest, TheCameraPanelCarriesTheIntensityAndExposureRows) {
  // The path is relative to the drone canvas, so renaming an object on the way breaks this lookup.
  GameObject* panel = DroneManager::instance()->canvas->gameObject()->transform()->Find("HUD/Camera Panel")->gameObject();
  auto* intensity = panel->transform()->Find("Filter Intensity Slider")->gameObject()->GetComponent<engine::Slider>();
  auto* exposure = panel->transform()->Find("Exposure Slider")->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(intensity, nullptr);
  ASSERT_NE(exposure, nullptr);
  DroneManager::Enable(camera->transform()->position(), camera->transform()->rotation());
  harness.Step();
  // With Off there is nothing to scale, so the slider is locked until a look is picked.
  EXPECT_FALSE(intensity->interactable()) << "no look picked yet";
  filters->SetFilter(2);
  EXPECT_TRUE(intensity->interactable());
  // Moves the sliders, not the filters, to check that the rows are wired through to them.
  intensity->SetValue(0.5f);
  EXPECT_FLOAT_EQ(filters->Intensity(), 0.5f);
  exposure->SetValue(1);
  EXPECT_FLOAT_EQ(filters->Exposure(), 1);
}

TEST_F(RaceDroneFiltersTest, TheCarouselOnTheHudShowsLiveTilesOfTheLooks) {
  DroneManager::Enable(camera->transform()->position(), camera->transform()->rotation());
  // Looked up after the entry, when the drone canvas is active.
  auto* carousel = DroneManager::instance()->canvas->gameObject()->GetComponentInChildren<DroneFilterCarousel>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->Tiles().size(), 13u);
  EXPECT_EQ(carousel->Tiles()[0]->gameObject()->name(), "Off");
  EXPECT_EQ(carousel->Tiles()[0]->_label->text(), "Off") << "the Off name comes from the game's texts";
  // The tiles share the rendering over several frames, so a single step would not fill more than a
  // few of them.
  for (int i = 0; i < 8; ++i) harness.Step();
  int live = 0;
  for (const auto& tile : carousel->Tiles())
    if (tile->_image->texture()) ++live;
  // A lower bound, because only tiles on screen are rendered.
  EXPECT_GE(live, 2) << "the tiles on screen take turns to render";
  // The Off tile has no look to preview and stays without a texture.
  EXPECT_EQ(carousel->Tiles()[0]->_image->texture(), nullptr);
  filters->SetFilter(3);
  // Tiles and labels share one numbering, so tile 3 carries the name of look 3.
  EXPECT_EQ(carousel->Tiles()[3]->gameObject()->name(), filters->LabelOf(3));
}

}  // namespace
