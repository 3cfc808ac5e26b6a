/*
 * Exercises the two-way link between a filter carousel and the DroneFilters selection: scrolling
 * the view picks a look, and a pick made on the selection scrolls the view. SetUp prepares the
 * canvas, the view and twelve looks, and Build then creates the carousel that joins them, so a
 * test calls Build before touching `carousel`. Haptics go to a recording provider, and the haptic
 * tests empty its list after the first frame, then judge what the carousel played from there.
 */
#include "drone/DroneFilterCarousel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drone/DroneFilterTile.h"
#include "drone/DroneFilters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "haptics/Haptics.h"
#include "haptics/HapticPattern.h"
#include "src/haptics/RecordingProvider.h"
#include "support/EngineTest.h"
#include "ui/CarouselScrollView.h"

namespace {

using CarouselScroll::CarouselScrollAxis;
using CarouselScroll::CarouselScrollView;
using Corvane::Drone::PostFX::DroneFilters;
using engine::GameObject;

std::shared_ptr<Corvane::HapticPattern> Pattern(const char* name) {
  auto pattern = std::make_shared<Corvane::HapticPattern>();
  pattern->name = name;
  return pattern;
}

// Twelve looks in a horizontal carousel, with haptics that record what they play.
class DroneFilterCarouselTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    provider = std::make_shared<test::RecordingProvider>();
    Corvane::Haptics::SetProvider(provider);
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* row = GameObject::Create("Filter Carousel");
    row->transform()->SetParent(canvas->transform());
    engine::RectTransform::Ensure(row)->SetSizeDelta({1200, 200});
    row->AddComponent<engine::Image>();
    view = row->AddComponent<CarouselScrollView>();
    view->axis = CarouselScrollAxis::Horizontal;

    filters = GameObject::Create("Filters")->AddComponent<DroneFilters>();
    for (int i = 1; i <= 12; ++i) filters->_filters.push_back({"Look " + std::to_string(i), nullptr});
    // Looks count from 1 because index 0 is Off, so list entry 4 is look 5. Its empty label brings
    // out the fallback text, which is the index "5".
    filters->_filters[4].label.clear();
  }

  DroneFilterCarousel* Build() {
    GameObject* go = GameObject::Create("Carousel");
    // The object stays inactive until the view, filters, template and haptics are set, so whatever
    // the carousel does on activation finds them in place.
    go->SetActive(false);
    carousel = go->AddComponent<DroneFilterCarousel>();
    carousel->_view = view;
    carousel->_filters = filters;
    carousel->_elementTemplate = std::make_shared<const engine::Prefab>(engine::Prefab{"Tile", [](GameObject& root) {
      engine::RectTransform::Ensure(&root)->SetSizeDelta({160, 90});
      auto* tile = root.AddComponent<DroneFilterTile>();
      tile->_image = root.AddComponent<engine::RawImage>();
      GameObject* label = GameObject::Create("Label");
      label->transform()->SetParent(root.transform(), false);
      tile->_label = label->AddComponent<engine::Text>();
    }});
    carousel->_tickHaptic = Corvane::HapticSpec::Custom(Pattern("tick"), 1);
    carousel->_settleHaptic = Corvane::HapticSpec::Custom(Pattern("settle"), 1);
    go->SetActive(true);
    return carousel;
  }

  int Played(const char* name) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of plays of that pattern.
    for (const auto& p : provider->plays) n += p.pattern == name;
    return n;
  }

  std::shared_ptr<test::RecordingProvider> provider;
  CarouselScrollView* view = nullptr;
  DroneFilters* filters = nullptr;
  DroneFilterCarousel* carousel = nullptr;
};

TEST_F(DroneFilterCarouselTest, TwelveLooksMakeThirteenTilesWithOffFirst) {
  Build();
  ASSERT_EQ(carousel->Tiles().size(), 13u);
  EXPECT_EQ(view->ItemCount(), 13);
  // A tile's Index equals both its place in the list and the number passed to SetFilter; the
  // thirteenth tile is Off at index 0.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(carousel->Tiles()[static_cast<size_t>(i)]->Index, i);
  const DroneFilterTile* off = carousel->Tiles()[0].get();
  EXPECT_EQ(off->gameObject()->name(), "Off");
  EXPECT_EQ(off->_image->texture(), nullptr);
  EXPECT_TRUE(off->_image->color().Equals(engine::Color(0, 0, 0, 1)));
  EXPECT_EQ(carousel->Tiles()[2]->_label->text(), "Look 2");
  EXPECT_EQ(carousel->Tiles()[5]->_label->text(), "5") << "a look without a label shows its index";
  EXPECT_EQ(view->FocusedIndex(), 0) << "opens on the current look";
}

TEST_F(DroneFilterCarouselTest, ScrollingPicksAsItGoesTicksForEachTileAndClicksAtRest) {
  Build();
  harness.Step();
  // Anything played up to and including the first frame is dropped, so the counts below belong to
  // the scroll alone.
  provider->plays.clear();
  view->SnapTo(5, true);
  // At least two frames run even if the view does not report movement yet, and 120 frames, two
  // seconds, is the limit if it never comes to rest.
  for (int i = 0; i < 120 && (view->IsMoving() || i < 2); ++i) harness.Step(1.0f / 60);
  EXPECT_EQ(filters->Filter(), 5);
  // Going from tile 0 to tile 5 enters tiles 1, 2, 3, 4 and 5, hence five ticks and a single
  // settle.
  EXPECT_EQ(Played("tick"), 5);
  EXPECT_EQ(Played("settle"), 1);
}

TEST_F(DroneFilterCarouselTest, APickMadeElsewhereMovesTheCarouselSilently) {
  Build();
  harness.Step();
  provider->plays.clear();
  filters->SetFilter(7);
  // Read before any frame has run, so the carousel has to follow within SetFilter itself. The
  // selection must still be 7 afterwards: the move may not feed back as a different pick.
  EXPECT_EQ(view->FocusedIndex(), 7);
  EXPECT_EQ(filters->Filter(), 7);
  harness.Step();
  EXPECT_TRUE(provider->plays.empty());
}

TEST_F(DroneFilterCarouselTest, ASettleWithoutASourcePlaysNothingAtRest) {
  Build();
  // Replaced after activation, so the result depends on the haptic being looked up when the
  // carousel comes to rest.
  carousel->_settleHaptic = Corvane::HapticSpec::None();
  harness.Step();
  provider->plays.clear();
  view->SnapTo(2, true);
  for (int i = 0; i < 120 && (view->IsMoving() || i < 2); ++i) harness.Step(1.0f / 60);
  EXPECT_EQ(Played("tick"), 2);
  // The total is checked as well as the ticks, which rules out a play under some other pattern
  // name.
  EXPECT_EQ(provider->plays.size(), 2u);
}

TEST_F(DroneFilterCarouselTest, TilesOnScreenRememberTheFrame) {
  Build();
  harness.Step();
  // A stamp one frame old is accepted, since the frame counter may have moved on by the time Step
  // returns.
  EXPECT_GE(carousel->Tiles()[0]->LastVisibleFrame, engine::Time::frameCount() - 1);
}

}  // namespace
