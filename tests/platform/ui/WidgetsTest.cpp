/*
 * Tests widgets on a canvas: rectangle geometry, scroll views, colour fades, scrollbars, toggle
 * groups and sliders. The base fixture supplies the canvas and a helper for child rectangles, and
 * the scroll view fixture adds a view with its content. Geometry and direct setters take effect at
 * once, while fades and the elastic spring advance as the harness steps frames, so the number of
 * frames stepped is part of what those tests expect. Tests that need an event system create their
 * own.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class WidgetsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }

  RectTransform* Child(RectTransform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return RectTransform::Ensure(go);
  }

  engine::Canvas* canvas = nullptr;
};

// Parent 400 x 200 centred on a 1920 x 1080 screen under scale factor 2, so it spans 560..1360 x
// 340..740 in pixels and -200..200 x -100..100 in its own units. Each child's expectations are
// worked by hand: rect = anchor span of the parent + sizeDelta, pivot placed at the anchor
// reference + anchoredPosition, world = parent centre + 2 x local.
TEST_F(WidgetsTest, RectGeometryMatchesHandComputedCases) {
  canvas->SetScaleFactor(2);
  RectTransform* parent = Child(canvas->rectTransform(), "Parent");
  parent->SetSizeDelta({400, 200});

  // rect is relative to the pivot, the offsets to the anchors, and the world corners are pixels.
  // For the odd pivot the lower offset is (40 - 0.25 x 80, -30 - 0.75 x 40) = (20, -60), and
  // doubled from the centre (960, 540) this gives (1000, 420).
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    engine::Rect rect;
    Vector2 offsetMin, offsetMax;
    Vector2 worldMin, worldMax;
  } cases[] = {
      {"corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {0, 0, 50, 40}, {10, 20}, {60, 60}, {580, 380}, {680, 460}},
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {10, 5}, {-10, -5},
       {580, 350}, {1340, 730}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {-100, -50, 100, 50}, {-105, -55}, {-5, -5},
       {1150, 630}, {1350, 730}},
      {"middle column", {0.25f, 0}, {0.75f, 1}, {0.5f, 0}, {0, 10}, {0, -20}, {-100, 0, 200, 180}, {0, 10}, {0, -10},
       {760, 360}, {1160, 720}},
      {"odd pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40, -30}, {80, 40}, {-20, -30, 80, 40}, {20, -60},
       {100, -20}, {1000, 420}, {1160, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Child(parent, c.name);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rt->rect(), c.rect);
    EXPECT_EQ(rt->offsetMin(), c.offsetMin);
    EXPECT_EQ(rt->offsetMax(), c.offsetMax);
    std::array<Vector3, 4> local, world;
    rt->GetLocalCorners(local);
    EXPECT_EQ(local[0], Vector3(c.rect.xMin(), c.rect.yMin(), 0));
    EXPECT_EQ(local[2], Vector3(c.rect.xMax(), c.rect.yMax(), 0));
    rt->GetWorldCorners(world);
    EXPECT_EQ(world[0], Vector3(c.worldMin.x, c.worldMin.y, 0));
    EXPECT_EQ(world[1], Vector3(c.worldMin.x, c.worldMax.y, 0));
    EXPECT_EQ(world[2], Vector3(c.worldMax.x, c.worldMax.y, 0));
    EXPECT_EQ(world[3], Vector3(c.worldMax.x, c.worldMin.y, 0));

    // The same rectangle built from its offsets instead.
    RectTransform* twin = Child(parent, "twin");
    twin->SetAnchorMin(c.anchorMin);
    twin->SetAnchorMax(c.anchorMax);
    twin->SetPivot(c.pivot);
    twin->SetOffsetMin(c.offsetMin);
    twin->SetOffsetMax(c.offsetMax);
    // Size delta is the upper offset less the lower one; the odd pivot gives (100 - 20, -20 + 60)
    // = (80, 40), and its position is 20 + 0.25 x 80 = 40 across.
    EXPECT_EQ(twin->sizeDelta(), c.sizeDelta);
    EXPECT_EQ(twin->anchoredPosition(), c.anchored);

    // Resizing keeps the anchors: sizeDelta takes the difference from the anchor span.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
    // The stretched case spans 400 already and gets 300 - 400 = -100; a case whose anchors meet
    // gets the full 300.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300 - 400 * (c.anchorMax.x - c.anchorMin.x));
  }
}

// View 400 x 300 (local y -150..150); content 600 wide and 1000 tall hanging from the view's top
// edge, so anchored (0, 0) shows its top and middle: hidden lengths 200 across, 700 down.
class ScrollViewTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    RectTransform* viewRect = Child(canvas->rectTransform(), "View");
    viewRect->SetSizeDelta({400, 300});
    view = viewRect->gameObject()->AddComponent<engine::ScrollRect>();
    content = Child(viewRect, "Content");
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // The anchors span the view's width, so a size delta of 200 makes the content 400 + 200 = 600
    // wide, 100 hidden on either side.
    content->SetSizeDelta({200, 1000});
    view->SetContent(content);
  }

  engine::ScrollRect* view = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, NormalizedPositionPlacesTheContentOnEachAxis) {
  view->horizontal = false;  // setting the position ignores the drag flags
  EXPECT_EQ(view->normalizedPosition(), Vector2(0.5f, 1));
  // Normalized 0 is left and bottom, 1 right and top. Vertically the position is (1 - y) x 700, so
  // 0.25 gives 525; across it is (0.5 - x) x 200, so 0 gives 100.
  struct Case {
    Vector2 normalized, anchored;
  } cases[] = {
      {{0.5f, 0}, {0, 700}}, {{0.5f, 0.5f}, {0, 350}}, {{0, 1}, {100, 0}}, {{1, 0.25f}, {-100, 525}}, {{0.5f, 1}, {0, 0}},
  };
  std::vector<Vector2> reported;
  view->onValueChanged.AddHandler([&](Vector2 v) { reported.push_back(v); });
  for (const auto& c : cases) {
    // Set anew for each case, so the zero found after the loop comes from the last one, which
    // moves both axes.
    view->SetVelocity({30, 500});
    view->SetNormalizedPosition(c.normalized);
    EXPECT_EQ(content->anchoredPosition(), c.anchored) << c.normalized.x << ", " << c.normalized.y;
    EXPECT_EQ(view->normalizedPosition(), c.normalized);
    EXPECT_EQ(reported.back(), c.normalized);
  }
  EXPECT_EQ(reported.size(), std::size(cases));
  EXPECT_EQ(view->velocity(), Vector2(0, 0)) << "the axes that moved stop coasting";

  view->SetVelocity({0, 500});
  // 0.00001 of the 700 hidden units is 0.007: too little to move the content, report a change or
  // stop the coasting.
  view->SetNormalizedPosition({0.5f, 1.00001f});
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0)) << "a hundredth of a unit is no move";
  EXPECT_EQ(view->velocity(), Vector2(0, 500));
  EXPECT_EQ(reported.size(), std::size(cases));
}

TEST_F(ScrollViewTest, AnElasticViewRestsWithinRoundingOfItsEdge) {
  view->movementType = engine::ScrollRect::MovementType::Elastic;
  int changes = 0;
  view->onValueChanged.AddHandler([&](Vector2) { ++changes; });
  // A negative y drops the content's top edge below the view's, here by too little for the spring
  // to act.
  content->SetAnchoredPosition({0, -0.0005f});
  harness.StepFrames(5);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, -0.0005f));
  EXPECT_EQ(changes, 0);

  // A real overshoot springs back to the edge.
  content->SetAnchoredPosition({0, -40});
  harness.StepSeconds(2);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.002f);
  EXPECT_GT(changes, 0);
}

TEST_F(WidgetsTest, CrossFadesTweenTheRendererColourChannelsAskedFor) {
  const Color target(0.5f, 0.5f, 0.5f, 0.2f);
  // useAlpha and useRGB choose the channels; one left out stays at 1, the value the renderer
  // colour starts from.
  struct Case {
    const char* name;
    bool useAlpha, useRGB;
    Color half, end;
  } cases[] = {
      {"colour only", false, true, {0.75f, 0.75f, 0.75f, 1}, {0.5f, 0.5f, 0.5f, 1}},
      {"alpha only", true, false, {1, 1, 1, 0.6f}, {1, 1, 1, 0.2f}},
      {"both", true, true, {0.75f, 0.75f, 0.75f, 0.6f}, target},
  };
  auto near = [](const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
  };
  // A fade takes its first step when it starts, with the frame's delta (1/60 s here).
  harness.Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* image = Child(canvas->rectTransform(), c.name)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    image->CrossFadeColor(target, 0.1f, true, c.useAlpha, c.useRGB);
    // With the step at the start this is 3/60 s, half of the 0.1 s fade: a colour channel going
    // from 1 to 0.5 stands at 0.75, and alpha, on its way to 0.2, at 0.6.
    harness.StepFrames(2);  // 0.05 s in all
    EXPECT_PRED2(near, image->canvasRendererColor(), c.half);
    // Seven steps in all exceed the six the fade lasts, so it holds its end value.
    harness.StepFrames(4);
    EXPECT_PRED2(near, image->canvasRendererColor(), c.end);
    EXPECT_EQ(image->color(), Color(0.1f, 0.2f, 0.3f, 0.4f)) << "the graphic's own colour is not touched";
  }
}

TEST_F(WidgetsTest, CrossFadesFollowTheirClockAndReplaceEachOther) {
  harness.SetDelta(1.0f / 60.0f);
  auto* scaled = Child(canvas->rectTransform(), "Scaled")->gameObject()->AddComponent<engine::Image>();
  auto* real = Child(canvas->rectTransform(), "Real")->gameObject()->AddComponent<engine::Image>();
  // The last argument of CrossFadeAlpha picks the clock: false follows the scaled game time,
  // stopped here, true the unscaled one.
  engine::Time::SetTimeScale(0);
  scaled->CrossFadeAlpha(0, 0.1f, false);
  real->CrossFadeAlpha(0, 0.1f, true);
  harness.StepFrames(10);
  EXPECT_FLOAT_EQ(scaled->canvasRendererAlpha(), 1) << "game time stands still";
  EXPECT_FLOAT_EQ(real->canvasRendererAlpha(), 0);

  // A new fade takes over from where the old one stood.
  engine::Time::SetTimeScale(1);
  real->CrossFadeAlpha(1, 1, true);
  // The scaled fade, held so far, gets moving again in these frames, so the next call replaces one
  // that is under way.
  harness.StepFrames(3);
  scaled->CrossFadeAlpha(0.5f, 0, true);
  EXPECT_FLOAT_EQ(scaled->canvasRendererAlpha(), 0.5f) << "no duration: at once";
  harness.StepFrames(30);
  EXPECT_FLOAT_EQ(scaled->canvasRendererAlpha(), 0.5f) << "the first fade was replaced";
  EXPECT_NEAR(real->canvasRendererAlpha(), 34.0f / 60, 1e-4f) << "one step at the start, 33 frames after";

  // On an inactive object there is nothing to animate: the fade ends at once.
  real->gameObject()->SetActive(false);
  // The value is there right after the call, without a frame stepped and despite the duration of 1
  // s.
  real->CrossFadeAlpha(0.25f, 1, true);
  EXPECT_FLOAT_EQ(real->canvasRendererAlpha(), 0.25f);
}

TEST_F(WidgetsTest, ScrollbarMovesAlongItsAxisAndPassesTheOtherAxisOn) {
  using Dir = engine::Scrollbar::Direction;
  using Move = engine::MoveDirection;
  auto* es = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* bar = Child(canvas->rectTransform(), "Bar")->gameObject()->AddComponent<engine::Scrollbar>();
  RectTransform* aboveRect = Child(canvas->rectTransform(), "Above");
  aboveRect->SetAnchoredPosition({0, 300});
  auto* above = aboveRect->gameObject()->AddComponent<engine::Scrollbar>();
  // Without steps a move changes the value by 0.1; with n steps by 1 / (n - 1), so 5 steps give
  // 0.25 and 3 give 0.5. A move against the direction lowers the value: right on a RightToLeft bar
  // gives 0.4.
  struct Case {
    Dir direction;
    int steps;
    Move move;
    float expected;
    bool focusMoves;
  } cases[] = {
      {Dir::LeftToRight, 0, Move::Right, 0.6f, false},  {Dir::LeftToRight, 0, Move::Left, 0.4f, false},
      {Dir::RightToLeft, 0, Move::Right, 0.4f, false},  {Dir::BottomToTop, 5, Move::Up, 0.75f, false},
      {Dir::TopToBottom, 5, Move::Up, 0.25f, false},    {Dir::TopToBottom, 3, Move::Down, 1, false},
      {Dir::LeftToRight, 0, Move::Up, 0.5f, true},
  };
  for (const auto& c : cases) {
    bar->SetDirection(c.direction);
    bar->SetNumberOfSteps(c.steps);
    // 0.5 lies on the grid for 3 and for 5 steps, so snapping would not shift the starting value.
    bar->SetValueWithoutNotify(0.5f);
    // The selection is put back as well, since a move across the axis hands it on.
    es->SetSelectedGameObject(bar->gameObject());
    es->Move(c.move);
    EXPECT_NEAR(bar->value(), c.expected, 1e-6f) << static_cast<int>(c.direction) << " " << static_cast<int>(c.move);
    EXPECT_EQ(es->currentSelectedGameObject() == above->gameObject(), c.focusMoves);
  }
  bar->SetNumberOfSteps(5);
  // The grid is 0, 0.25, 0.5, 0.75 and 1; 0.3 lies nearest to 0.25.
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f) << "snapped to the nearest of five steps";
}

TEST_F(WidgetsTest, AToggleEnabledOnTurnsTheRestOfItsGroupOff) {
  auto* group = GameObject::Create("Group")->AddComponent<engine::ToggleGroup>();
  auto* a = Child(canvas->rectTransform(), "A")->gameObject()->AddComponent<engine::Toggle>();
  auto* b = Child(canvas->rectTransform(), "B")->gameObject()->AddComponent<engine::Toggle>();
  a->SetGroup(group);
  a->SetIsOn(true);
  // b joins the group and turns on while inactive; a stays on until b is activated, which is where
  // its one report of false comes from.
  b->gameObject()->SetActive(false);
  b->SetGroup(group);
  b->SetIsOnWithoutNotify(true);
  std::vector<bool> aChanges;
  a->onValueChanged.AddHandler([&](bool on) { aChanges.push_back(on); });
  b->gameObject()->SetActive(true);
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(aChanges, std::vector<bool>{false});
}

TEST_F(WidgetsTest, ASliderWithACollapsedAreaIgnoresPresses) {
  auto* es = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  RectTransform* rt = Child(canvas->rectTransform(), "Slider");
  // With no width there is no length to turn a pointer position into a fraction, so the press must
  // leave the value alone.
  rt->SetSizeDelta({0, 40});
  rt->gameObject()->AddComponent<engine::Image>();
  auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
  slider->SetValue(0.7f);
  // The slider is centred on the screen, so the tap falls on its zero-width line.
  es->Tap({960, 540});
  ASSERT_EQ(es->currentSelectedGameObject(), rt->gameObject()) << "the press reached the slider";
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
}

}  // namespace
