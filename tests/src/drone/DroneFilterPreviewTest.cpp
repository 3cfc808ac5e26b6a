/*
 * Checks the thumbnails on the filter tiles: the main camera's picture is tapped, rendered through
 * the look of one visible tile at a time, and shown on that tile. Frame marks tiles as visible,
 * runs one frame and returns the look that was rendered, which it learns from the handler that
 * SetUpWatch installs. A test that uses this return value must therefore call SetUpWatch first.
 * The tap request, the tap texture and the frame of the last tap are shared through
 * DroneFilterPreviewLink.
 */
#include "drone/DroneFilterPreview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderPipelineSetup.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "drone/DroneFilterTile.h"
#include "drone/DroneFilters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/ui/RawImage.h"
#include "filters/DroneFilterPreviewLink.h"
#include "filters/PosterFilter.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;
using Corvane::Drone::PostFX::DroneFilters;
using engine::GameObject;

TEST(DroneFilterPreviewCropTest, TheTapIsACentreCropToTheTilesAspect) {
  struct Case {
    float aspect;
    engine::Vector4 crop;
    bool narrower;
  };
  // The crop holds the scale in x and y and the offset in z and w. A 4:3 picture on a 16:9 tile
  // keeps (4/3) / (16/9) = 0.75 of its height, with (1 - 0.75) / 2 = 0.125 cut from each end. A
  // 7:3 picture keeps (16/9) / (7/3) = 0.762 of its width instead.
  const Case cases[] = {{16.0f / 9.0f, {1, 1, 0, 0}, false},
                        {4.0f / 3.0f, {1, 0.75f, 0, 0.125f}, true},
                        {7.0f / 3.0f, {0.7619048f, 1, 0.1190476f, 0}, false}};
  for (const Case& c : cases) {
    const auto result = DroneFilterPreview::ComputeCrop(c.aspect, 60, {256, 144});
    EXPECT_NEAR(result.crop.x, c.crop.x, 1e-5f) << c.aspect;
    EXPECT_NEAR(result.crop.y, c.crop.y, 1e-5f) << c.aspect;
    EXPECT_NEAR(result.crop.z, c.crop.z, 1e-5f) << c.aspect;
    EXPECT_NEAR(result.crop.w, c.crop.w, 1e-5f) << c.aspect;
    if (c.narrower) {
      EXPECT_LT(result.fieldOfView, 60);
      // The vertical angle shrinks through the tangent of its half, not in proportion: 2 x
      // atan(0.75 x tan 30°) is about 46.8°, where 0.75 x 60° would give 45°. Cutting only the
      // width leaves the angle at 60°.
      EXPECT_NEAR(result.fieldOfView, 2 * std::atan(0.75f * std::tan(30 * 0.017453292f)) / 0.017453292f, 1e-3f);
    } else {
      EXPECT_FLOAT_EQ(result.fieldOfView, 60);
    }
  }
}

// Thirteen looks, a tile per look (and "Off"), the game's pipeline, a main camera to tap.
class DroneFilterPreviewTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RenderPipelineSetup::Install();
    Camera::SetScreenSize(1920, 1080);
    auto* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    cameraData = eye->AddComponent<PipelineCameraData>();
    GameObject* root = GameObject::Create("Drone");
    auto* volume = GameObject::Create("Filter Volume")->AddComponent<Volume>();
    filters = root->AddComponent<DroneFilters>();
    filters->_volume = volume;
    for (int i = 1; i <= 13; ++i) {
      DroneFilters::FilterEntry entry;
      entry.label = "Look " + std::to_string(i);
      entry.profile = std::make_shared<VolumeProfile>();
      entry.profile->Add<PosterFilter>()->blend.Override(1);
      filters->_filters.push_back(entry);
    }
    std::vector<DroneFilterTile*> list;
    for (int i = 0; i <= 13; ++i) {
      GameObject* go = GameObject::Create("Tile " + std::to_string(i));
      auto* tile = go->AddComponent<DroneFilterTile>();
      tile->_image = go->AddComponent<engine::RawImage>();
      // Tile 0 is Off and has no entry in the filter list, so fourteen tiles serve thirteen looks
      // and Index is the look's number.
      tile->Index = i;
      tiles.push_back(tile);
      list.push_back(tile);
    }
    preview = root->AddComponent<DroneFilterPreview>();
    preview->_filters = filters;
    preview->SetTiles(list);
  }

  // One frame with the given tiles on screen; returns the look the preview camera rendered (0: none).
  int Frame(const std::vector<int>& visible) {
    // Cleared first, or a frame without a preview render would report the look of an earlier one.
    rendered = 0;
    // One ahead of the current count, because the stamp has to name the frame that Step is about
    // to run.
    for (int i : visible) tiles[static_cast<size_t>(i)]->LastVisibleFrame = engine::Time::frameCount() + 1;
    harness.Step();
    return rendered;
  }

  // Reads the look's number from the name of the preview camera's target: the text after the last
  // space of "Filter Preview 3" gives 3. Other cameras, and a preview camera without a target,
  // leave `rendered` alone.
  void SetUpWatch() {
    RenderPipelineManager::endCameraRendering.AddHandler([this](const Camera& c) {
      if (&c != preview->previewCamera() || !c.targetTexture()) return;
      const std::string name = c.targetTexture()->name;
      rendered = std::stoi(name.substr(name.rfind(' ') + 1));
    });
  }

  Camera* camera = nullptr;
  PipelineCameraData* cameraData = nullptr;
  DroneFilters* filters = nullptr;
  DroneFilterPreview* preview = nullptr;
  std::vector<DroneFilterTile*> tiles;
  int rendered = 0;
};

TEST_F(DroneFilterPreviewTest, VisibleTilesTakeTurnsOnePerFrame) {
  SetUpWatch();
  std::vector<int> order;
  const std::vector<int> visible = {3, 4, 5, 6, 7};
  for (int frame = 0; frame < 8; ++frame)
    if (int look = Frame(visible)) order.push_back(look);
  // Eight frames have to give at least six renders, which leaves room for two frames in which no
  // thumbnail is ready yet.
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), (std::vector<int>{3, 4, 5, 6, 7, 3}));
  while (order.back() != 7) order.push_back(Frame(visible));
  // The loop above stops when look 7 had the last turn. No visible tile has a higher index, so the
  // turn wraps to the lowest one, which is now 2 and no longer 3.
  EXPECT_EQ(Frame({2, 3, 4, 5, 6, 7}), 2) << "after 7 the smallest due tile comes next";
  EXPECT_EQ(tiles[3]->_image->texture(), preview->TextureOf(3));
  EXPECT_EQ(preview->TextureOf(3)->name, "Filter Preview 3");
  EXPECT_EQ(preview->TextureOf(0), nullptr);
  EXPECT_EQ(tiles[0]->_image->texture(), nullptr) << "the Off tile never gets a thumbnail";
}

TEST_F(DroneFilterPreviewTest, TheFilterVolumeGivesWayOnlyWhileATileRenders) {
  SetUpWatch();
  filters->Volume()->weight = 1;
  std::vector<float> seen;
  // Both kinds of reading share one list: the preview camera's are raised by 10. A muted filter
  // volume therefore shows as 10, and a reading below 10 comes from another camera, where the
  // weight must still be 1.
  RenderPipelineManager::beginCameraRendering.AddHandler([&](const Camera& c) {
    seen.push_back(&c == preview->previewCamera() ? filters->Volume()->weight + 10
                                                                         : filters->Volume()->weight);
  });
  for (int i = 0; i < 4; ++i) Frame({3});
  EXPECT_NE(std::find(seen.begin(), seen.end(), 10.0f), seen.end()) << "muted for the preview camera";
  for (float w : seen) {
    if (w < 10) {
      EXPECT_EQ(w, 1) << "the player's camera always sees the chosen look";
    }
  }
  EXPECT_EQ(filters->Volume()->weight, 1);
  // At rest the tile volume weighs nothing, so a thumbnail's look does not reach the player's
  // camera.
  EXPECT_EQ(preview->tileVolume()->weight, 0);
  // This lies above the priority of 1000 that DroneFilters gives its volume in drone mode, so the
  // muting values win over the chosen look.
  EXPECT_EQ(preview->muteVolume()->priority, 1002);
  EXPECT_NE(preview->muteVolume()->profile->TryGet<DepthOfField>(), nullptr);
  auto* blur = preview->muteVolume()->profile->TryGet<RadialBlurEffectVolumeComponent>();
  ASSERT_NE(blur, nullptr) << "the speed blur is muted by its type name";
  // A volume parameter takes part in blending only while its override is on, so the muting needs
  // both the override and the value false.
  EXPECT_TRUE(blur->enabled.overrideState);
  EXPECT_FALSE(blur->enabled.value);
}

TEST_F(DroneFilterPreviewTest, TilesTurnBlackOnceOnTheTenthStaleStep) {
  for (int i = 0; i < 4; ++i) Frame({3});
  ASSERT_NE(tiles[3]->_image->texture(), nullptr);
  // The player's camera stops tapping: with post-processing off it gets no filter passes.
  cameraData->renderPostProcessing = false;
  // Read after the tapping is cut off and before the next frame, so it holds the frame from which
  // staleness is counted.
  const int lastTap = DroneFilterPreviewLink::LastTapFrame;
  int blackAt = -1;
  for (int i = 0; i < 20 && blackAt < 0; ++i) {
    Frame({3});
    if (!tiles[3]->_image->texture()) blackAt = engine::Time::frameCount();
  }
  // With the last tap in frame T, frames T+1 to T+3 still count as fresh. T+4 is the first stale
  // step and T+13 the tenth, well within the loop's twenty frames.
  EXPECT_EQ(blackAt - lastTap, 3 + 10) << "stale from the fourth frame on, black on the tenth stale step";
  // A texture of the test's own goes onto the blackened tile. Five more stale frames must leave it
  // there, which shows that the blackening is not repeated on each step.
  tiles[3]->Show(std::make_shared<RenderTexture>(4, 4, GraphicsFormat::R8G8B8A8_SRGB, GraphicsFormat::None));
  for (int i = 0; i < 5; ++i) Frame({3});
  EXPECT_NE(tiles[3]->_image->texture(), nullptr) << "only once until taps resume";
}

TEST_F(DroneFilterPreviewTest, NothingIsTappedWhileAPhotoIsTaken) {
  bool capturing = true;
  // The callback reads the local flag by reference, so changing `capturing` later takes effect
  // without setting the callback again.
  preview->_isCapturing = [&] { return capturing; };
  for (int i = 0; i < 3; ++i) Frame({3});
  // During a capture no tap is requested and no texture is made for the look; once the flag drops,
  // three frames are enough to get one.
  EXPECT_FALSE(DroneFilterPreviewLink::TapRequested);
  EXPECT_EQ(preview->TextureOf(3), nullptr);
  capturing = false;
  for (int i = 0; i < 3; ++i) Frame({3});
  EXPECT_NE(preview->TextureOf(3), nullptr);
}

TEST_F(DroneFilterPreviewTest, ANewTileSizeMakesNewTapTextures) {
  Frame({3});
  ASSERT_NE(preview->tapColorTexture(), nullptr);
  EXPECT_EQ(preview->tapColorTexture()->width(), 512);
  EXPECT_EQ(preview->tapColorTexture()->height(), 288);
  // Changed between two frames without any call to the preview, which has to notice by itself that
  // the size no longer fits.
  preview->_tapScale = 1;
  Frame({3});
  EXPECT_EQ(preview->tapColorTexture()->width(), 256);
  // The link has to name the new texture too, or the tap would go on filling the old one.
  EXPECT_EQ(DroneFilterPreviewLink::TapColor, preview->tapColorTexture());
}

TEST_F(DroneFilterPreviewTest, APreviewRendererTheAssetDoesNotListIsReportedOnce) {
  preview->_previewRenderer = std::make_shared<RendererData>("Preview Renderer");
  Frame({3});
  // The second frame meets the same unlisted renderer and must add no second warning.
  Frame({3});
  int warnings = 0;
  for (const auto& entry : log().Entries())
    if (entry.message.find("[DroneFilterPreview] ") == 0 && entry.message.find("does not list Preview Renderer") !=
                                                                std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
