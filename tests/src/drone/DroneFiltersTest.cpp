/*
 * Checks how DroneFilters takes over a volume in drone mode, bakes the chosen look into a runtime
 * profile and hands the volume back. A bake mixes the look with the values of the scene, so the
 * fixture keeps a scene volume with known settings beside the filter volume. Drone mode is
 * switched by raising DroneManager::OnStateChanged; after that, SetFilter, SetIntensity and
 * SetExposure shape the runtime profile. Changes to the scene's own values are followed by an
 * explicit Rebake.
 */
#include "drone/DroneFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "drone/DroneManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/ColorCurves.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Volume.h"
#include "filters/DepthSliceFilter.h"
#include "filters/GlowBoostFilter.h"
#include "filters/PosterFilter.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::render;
using Corvane::Drone::DroneManager;
using Corvane::Drone::PostFX::DroneFilters;
using Filters = DroneFilters;

// A scene volume, the drone's filter volume and the filter selection with three looks: a relative
// poster, an absolute one, and a depth slice driven by the distance row.
class DroneFiltersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("Drone Manager")->AddComponent<DroneManager>();
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    scene = engine::GameObject::Create("Scene Volume")->AddComponent<Volume>();
    scenePoster = scene->profile->Add<PosterFilter>();
    // The blend of 0.2 here and the exposure of 0.5 below are the starting points for the baked
    // values the tests expect.
    scenePoster->blend.Override(0.2f);
    scene->profile->Add<ColorAdjustments>()->postExposure.Override(0.5f);
    filterVolume = engine::GameObject::Create("Filter Volume")->AddComponent<Volume>();
    // Weight 0.25 and priority 7 differ from the 1 and 1000 that drone mode sets, so a missing
    // restore would show.
    filterVolume->weight = 0.25f;
    filterVolume->priority = 7;
    // Kept so that tests can compare by identity: the volume must get this very profile back, not
    // an equal copy.
    ownProfile = filterVolume->profile;
    filters = engine::GameObject::Create("Filters")->AddComponent<Filters>();
    filters->_volume = filterVolume;
    filters->_filters = {Entry("Poster", Filters::CombineMode::Relative), Entry("Flat Poster", Filters::CombineMode::Absolute),
                         SliceEntry()};
    filters->FilterChanged.AddHandler([this](int i) { changes.push_back(i); });
  }

  static Filters::FilterEntry Entry(const char* label, Filters::CombineMode mode) {
    Filters::FilterEntry entry;
    entry.label = label;
    entry.mode = mode;
    entry.profile = std::make_shared<VolumeProfile>();
    entry.profile->name = label;
    auto* poster = entry.profile->Add<PosterFilter>();
    poster->blend.Override(0.6f);
    poster->steps.Override(8);
    // Depth of field is part of the look only to show that a bake leaves it out.
    auto* dof = entry.profile->Add<DepthOfField>();
    dof->mode.Override(DepthOfFieldMode::Bokeh);
    return entry;
  }

  // Only the blend is overridden. The distance is left unset, so an override found there after a
  // bake has come from the row.
  static Filters::FilterEntry SliceEntry() {
    Filters::FilterEntry entry;
    entry.label = "Slice";
    entry.sliderMode = Filters::SliderMode::Distance;
    entry.profile = std::make_shared<VolumeProfile>();
    entry.profile->Add<DepthSliceFilter>()->blend.Override(1);
    return entry;
  }

  void DroneOn(bool on) { DroneManager::OnStateChanged.Raise(on); }
  // Fetches the poster from the current runtime profile on each call; null if there is no profile
  // or it holds no poster.
  PosterFilter* RuntimePoster() {
    auto profile = filters->RuntimeProfile();
    return profile ? profile->TryGet<PosterFilter>() : nullptr;
  }

  Volume* scene = nullptr;
  PosterFilter* scenePoster = nullptr;
  Volume* filterVolume = nullptr;
  std::shared_ptr<VolumeProfile> ownProfile;
  Filters* filters = nullptr;
  std::vector<int> changes;
};

TEST_F(DroneFiltersTest, DroneModeHoldsTheVolumeAndGivesItBackExactly) {
  DroneOn(true);
  EXPECT_TRUE(filters->IsHeld());
  EXPECT_EQ(filterVolume->weight, 1);
  EXPECT_EQ(filterVolume->priority, 1000);
  // Entering drone mode reports a single change, to index 0, although Off was never picked.
  EXPECT_EQ(changes, std::vector<int>{0});
  filters->SetFilter(1);
  EXPECT_NE(filterVolume->profile, ownProfile);
  EXPECT_EQ(filterVolume->profile->name, "Poster (Runtime)");
  // Leaving with a look still picked must undo all of it: weight, priority and profile return, the
  // pick goes back to Off and the runtime profile is dropped.
  DroneOn(false);
  EXPECT_EQ(filterVolume->weight, 0.25f);
  EXPECT_EQ(filterVolume->priority, 7);
  EXPECT_EQ(filterVolume->profile, ownProfile);
  EXPECT_EQ(filters->Filter(), 0);
  EXPECT_EQ(filters->RuntimeProfile(), nullptr);
}

TEST_F(DroneFiltersTest, PicksRoundHalfToEvenAndStayInRange) {
  DroneOn(true);
  struct Case {
    float value;
    int index;
  };
  // With three looks the valid range is 0 to 3. 2.5 goes to the even 2 and 1.5 also to 2, while
  // 3.5 would round to 4 and ends at the last look, 3. NaN, which no comparison can place in a
  // range, selects Off.
  const Case cases[] = {{2.5f, 2}, {3.5f, 3}, {1.5f, 2}, {0.5f, 0}, {99, 3}, {-4, 0}, {NAN, 0}};
  for (const Case& c : cases) {
    filters->SetFilter(c.value);
    EXPECT_EQ(filters->Filter(), c.index) << c.value;
  }
  // The loop's own picks are forgotten here. Its last case left the selection at 0, so the first
  // SetFilter(2) is a real change.
  changes.clear();
  filters->SetFilter(2);
  filters->SetFilter(2);
  EXPECT_EQ(changes, std::vector<int>{2}) << "picking the same look again changes nothing";
  EXPECT_EQ(filters->LabelOf(0), "Off");
  // Index 4 is past the last look and gets the same label as 0. IndexOf uses the same numbering,
  // so the third entry is 3.
  EXPECT_EQ(filters->LabelOf(4), "Off");
  EXPECT_EQ(filters->IndexOf("Slice"), 3);
}

TEST_F(DroneFiltersTest, BakesTheScenesValueMovedByTheLook) {
  DroneOn(true);
  struct Case {
    int filter;
    float intensity;
    float blend;
    int steps;
  };
  // Relative: the scene's 0.2 plus (0.6 - 0) x k; steps 5 + (8 - 5) x k, halves to even (1.5 to 2).
  // Absolute: from the scene's 0.2 toward 0.6 (6.5 steps to 6); at full strength the look's own values.
  const Case cases[] = {{1, 1, 0.8f, 8},   {1, 0.5f, 0.5f, 7}, {1, 2, 1, 11},
                        {2, 0.5f, 0.4f, 6}, {2, 2, 0.6f, 8},   {2, 1, 0.6f, 8}};
  // The relative look at intensity 2 reaches 0.2 + 0.6 x 2 = 1.4, which is held at the blend's
  // upper limit of 1, while its steps go on to 5 + 3 x 2 = 11. The absolute look does not
  // overshoot: at 2 it stays at its own 0.6 and 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.filter) + " at " + std::to_string(c.intensity));
    filters->SetFilter(static_cast<float>(c.filter));
    filters->SetIntensity(c.intensity);
    // No frame is stepped in this test, so the bake is asked for outright before the values are
    // read.
    filters->Rebake();
    PosterFilter* poster = RuntimePoster();
    ASSERT_NE(poster, nullptr);
    EXPECT_NEAR(poster->blend.Value(), c.blend, 1e-5f);
    EXPECT_EQ(poster->steps.Value(), c.steps);
    EXPECT_EQ(filters->RuntimeProfile()->TryGet<DepthOfField>(), nullptr) << "the auto-focus owns depth of field";
  }
}

TEST_F(DroneFiltersTest, AnAbsoluteLookAtFullStrengthIgnoresTheScene) {
  DroneOn(true);
  filters->SetFilter(2);
  filters->SetIntensity(2);
  // Moved from 0.2 to 0.9 after the pick. If the bake still mixed in the scene, the blend would
  // leave 0.6.
  scenePoster->blend.Override(0.9f);
  filters->Rebake();
  EXPECT_FLOAT_EQ(RuntimePoster()->blend.Value(), 0.6f);
}

TEST_F(DroneFiltersTest, IntensityZeroClearsEveryOverride) {
  DroneOn(true);
  filters->SetFilter(1);
  filters->SetIntensity(0);
  // At zero the runtime profile stays in place but overrides nothing, so the scene's own values
  // show through.
  for (const auto& component : filters->RuntimeProfile()->components)
    for (VolumeParameterBase* p : component->parameters()) EXPECT_FALSE(p->overrideState);
}

TEST_F(DroneFiltersTest, ExposureAloneMakesAProfileOverTheScenesExposure) {
  DroneOn(true);
  filters->SetExposure(1);
  auto profile = filters->RuntimeProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->name, "Drone Exposure (Runtime)");
  auto* adjustments = profile->TryGet<ColorAdjustments>();
  ASSERT_NE(adjustments, nullptr);
  EXPECT_TRUE(adjustments->postExposure.overrideState);
  // The row is added to the scene's exposure: 0.5 + 1 = 1.5. No look is picked, so the exposure
  // alone is the reason for the profile, and setting it back to 0 removes the profile again.
  EXPECT_FLOAT_EQ(adjustments->postExposure.value, 1.5f);
  filters->SetExposure(0);
  EXPECT_EQ(filters->RuntimeProfile(), nullptr);
  EXPECT_EQ(filterVolume->profile, ownProfile);
}

TEST_F(DroneFiltersTest, RowMappings) {
  struct Case {
    float row, distance, hue;
  };
  // Distance grows by a constant factor along the row, 0.5 x 60^(row / 2): row 1 gives 0.5 x √60 =
  // 3.873 and row 2 gives 30, where it stays for larger rows. Hue is row / 2 wrapped at 1, so row
  // 2 is back at 0 and row 3 gives 0.5.
  const Case cases[] = {{0, 0.5f, 0}, {1, 3.8729833f, 0.5f}, {2, 30, 0}, {0.5f, 1.3915788f, 0.25f}, {3, 30, 0.5f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Filters::MapDistance(c.row), c.distance, 1e-4f) << c.row;
    EXPECT_NEAR(Filters::MapHue(c.row), c.hue, 1e-6f) << c.row;
  }
}

TEST_F(DroneFiltersTest, TheDistanceRowMovesTheDepthLooks) {
  DroneOn(true);
  filters->SetFilter(3);
  auto* slice = filters->RuntimeProfile()->TryGet<DepthSliceFilter>();
  ASSERT_NE(slice, nullptr);
  // The row has not been moved yet and stands at 1, which maps to about 3.87.
  EXPECT_NEAR(slice->distance.value, Filters::MapDistance(1), 1e-5f);
  filters->SetIntensity(2);
  // Read through the pointer fetched before SetIntensity, so the running profile has to be updated
  // in place and not replaced.
  EXPECT_FLOAT_EQ(slice->distance.value, 30);
  EXPECT_TRUE(slice->distance.overrideState);
  EXPECT_FLOAT_EQ(slice->blend.Value(), 1) << "the row no longer scales the look";
}

TEST_F(DroneFiltersTest, TheHueRowKeepsColoursNearThePickedHue) {
  Filters::FilterEntry hue;
  hue.label = "Hue";
  hue.sliderMode = Filters::SliderMode::Hue;
  hue.sliderDefault = 0.5f;
  hue.profile = std::make_shared<VolumeProfile>();
  hue.profile->Add<ColorCurves>();
  filters->_filters.push_back(hue);
  DroneOn(true);
  filters->SetFilter(4);
  const TextureCurve& curve = filters->RuntimeProfile()->TryGet<ColorCurves>()->hueVsSat.value;
  ASSERT_EQ(curve.curve.length(), 48);
  // Hue is a circle, so the curve has to join its end to its start.
  EXPECT_TRUE(curve.loop);
  EXPECT_FLOAT_EQ(curve.zeroValue, 0.5f);
  for (const engine::Keyframe& key : curve.curve.keys()) {
    // The slider default of 0.5 maps to hue 0.25. Keys nearer than 30° keep 0.5, the curve's
    // neutral value, and keys 45° (0.125) or more away drop to 0; those between are not checked.
    // Plain distance is enough, since a quarter is too far from either end for the wrap to matter.
    const float away = std::fabs(key.time - 0.25f);
    if (away < 30.0f / 360.0f) {
      EXPECT_FLOAT_EQ(key.value, 0.5f) << key.time;
    }
    if (away >= 0.125f) {
      EXPECT_FLOAT_EQ(key.value, 0) << key.time;
    }
  }
}

TEST_F(DroneFiltersTest, AMissingProfileOrSliderTargetIsReportedAndFallsBack) {
  // The fixture has three looks, so this entry becomes 4 and the one without curves 5.
  filters->_filters.push_back({"Empty", nullptr});
  Filters::FilterEntry noCurves;
  noCurves.label = "No Curves";
  noCurves.sliderMode = Filters::SliderMode::Hue;
  noCurves.profile = std::make_shared<VolumeProfile>();
  noCurves.profile->Add<GlowBoostFilter>()->blend.Override(1);
  filters->_filters.push_back(noCurves);
  DroneOn(true);
  filters->SetFilter(4);
  EXPECT_EQ(filters->Filter(), 0);
  EXPECT_TRUE(log().Contains("[DroneFilters] Filter 4 has no profile assigned."));
  filters->SetFilter(5);
  EXPECT_TRUE(log().Contains("[DroneFilters] Filter 'No Curves' asks for slider mode Hue but its profile has no Color "
                             "Curves. The row scales the filter instead."));
  filters->SetIntensity(0.5f);
  filters->Rebake();
  // In the fallback the row acts as plain intensity: the look's blend of 1 at 0.5 gives 0.5, as
  // the scene has no glow of its own.
  EXPECT_FLOAT_EQ(filters->RuntimeProfile()->TryGet<GlowBoostFilter>()->blend.Value(), 0.5f);
}

TEST_F(DroneFiltersTest, PreviewsBakeTheirLookWithoutTouchingTheVolume) {
  DroneOn(true);
  // Neither Off nor an index past the last look has anything to preview, so both give null.
  EXPECT_EQ(filters->CreatePreview(0), nullptr);
  EXPECT_EQ(filters->CreatePreview(4), nullptr);
  auto preview = filters->CreatePreview(1);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Index, 1);
  EXPECT_TRUE(filters->BakePreview(preview.get()));
  // The same sum as for a relative look at full intensity, 0.2 + 0.6 = 0.8, although the selection
  // itself is still Off.
  EXPECT_NEAR(preview->Profile()->TryGet<PosterFilter>()->blend.Value(), 0.8f, 1e-5f);
  EXPECT_EQ(filterVolume->profile, ownProfile);
  filters->DestroyPreview(preview);
  // DestroyPreview also clears the caller's pointer, so a destroyed preview cannot be baked by
  // mistake; baking null just returns false.
  EXPECT_EQ(preview, nullptr);
  EXPECT_FALSE(filters->BakePreview(nullptr));
}

TEST_F(DroneFiltersTest, WithoutAVolumeDroneModeRunsWithoutFilters) {
  // Removed before drone mode starts, because the volume is looked for on entry. A later pick then
  // bakes no profile.
  filters->_volume = nullptr;
  DroneOn(true);
  EXPECT_TRUE(log().Contains("[DroneFilters] No Volume assigned"));
  filters->SetFilter(1);
  EXPECT_EQ(filters->RuntimeProfile(), nullptr);
}

}  // namespace
