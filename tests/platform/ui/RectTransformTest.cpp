/*
 * Checks RectTransform geometry under a canvas against numbers worked by hand, and the
 * CanvasScaler rule that sets the canvas scale. Rectangles are worked out in canvas units from the
 * parent's size, anchors, pivot and size delta; world corners are screen pixels, those units times
 * the canvas scale. Changes to a parent or the screen must show in the children without further
 * calls on them.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class RectTransformTest : public test::EngineTest {
 protected:
  RectTransform* Child(RectTransform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return RectTransform::Ensure(go);
  }
  // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
  void ExpectCorners(RectTransform* rt, Vector2 min, Vector2 max) {
    std::array<Vector3, 4> c;
    rt->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, min.x);
    EXPECT_FLOAT_EQ(c[0].y, min.y);
    EXPECT_FLOAT_EQ(c[1].x, min.x);
    EXPECT_FLOAT_EQ(c[1].y, max.y);
    EXPECT_FLOAT_EQ(c[2].x, max.x);
    EXPECT_FLOAT_EQ(c[2].y, max.y);
    EXPECT_FLOAT_EQ(c[3].x, max.x);
    EXPECT_FLOAT_EQ(c[3].y, min.y);
  }
};

}  // namespace

TEST_F(RectTransformTest, AnchoredPivotedRectsUnderAScaledCanvasHaveHandComputedCorners) {
  engine::Screen::SetResolution(1920, 1080);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  canvas->SetScaleFactor(2);
  RectTransform* root = canvas->rectTransform();
  EXPECT_EQ(root->rect().size(), Vector2(960, 540));
  ExpectCorners(root, {0, 0}, {1920, 1080});

  // Anchors span the middle half horizontally at mid height; pivot top-left.
  RectTransform* panel = Child(root, "Panel");
  panel->SetAnchorMin({0.25f, 0.5f});
  panel->SetAnchorMax({0.75f, 0.5f});
  panel->SetPivot({0, 1});
  panel->SetSizeDelta({-80, 100});
  panel->SetAnchoredPosition({10, -20});
  // Width is the anchor span of 480 less 80. The pivot is the top left corner, so the rectangle
  // lies below its own origin. It sits at (240 + 10, 270 - 20) = (250, 250) and spans 250..650 by
  // 150..250, doubled for the pixels.
  EXPECT_EQ(panel->rect(), engine::Rect(0, -100, 400, 100));
  ExpectCorners(panel, {500, 300}, {1300, 500});

  // Stretched inside it with 10-unit margins.
  RectTransform* inner = Child(panel, "Inner");
  inner->SetAnchorMin({0, 0});
  inner->SetAnchorMax({1, 1});
  inner->SetOffsetMin({10, 10});
  inner->SetOffsetMax({-10, -10});
  EXPECT_EQ(inner->rect().size(), Vector2(380, 80));
  ExpectCorners(inner, {520, 320}, {1280, 480});

  // Resizing the parent moves the stretched child with it.
  panel->SetSizeDelta({-280, 100});
  // The panel is now 480 - 280 = 200 wide, so the inner one spans 260..440 units across.
  ExpectCorners(inner, {520, 320}, {880, 480});

  // The screen turning refits the canvas and everything below it.
  engine::Screen::SetResolution(1080, 1920);
  ExpectCorners(root, {0, 0}, {1080, 1920});
  EXPECT_EQ(root->rect().size(), Vector2(540, 960));
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsKeepTheirMeaning) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  RectTransform* rt = Child(canvas->rectTransform(), "Box");
  rt->SetPivot({0.25f, 0.75f});
  rt->SetSizeDelta({200, 60});
  rt->SetAnchoredPosition({30, 40});
  // The lower offset is position - pivot x size: 30 - 0.25 x 200 = -20 and 40 - 0.75 x 60 = -5.
  // The upper one adds the size.
  EXPECT_EQ(rt->offsetMin(), Vector2(-20, -5));
  EXPECT_EQ(rt->offsetMax(), Vector2(180, 55));
  rt->SetOffsetMax({200, 55});
  EXPECT_EQ(rt->sizeDelta(), Vector2(220, 60));
  EXPECT_EQ(rt->offsetMin(), Vector2(-20, -5));

  // Top sets the vertical axis and Left the horizontal; y grows upwards, so the box ends at
  // 1020..1070.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 100);
  ExpectCorners(rt, {5, 1080 - 60}, {105, 1080 - 10});

  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);
}

TEST_F(RectTransformTest, ReparentingCanKeepTheWorldPosition) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  RectTransform* a = Child(canvas->rectTransform(), "A");
  a->SetAnchoredPosition({100, 0});
  RectTransform* b = Child(canvas->rectTransform(), "B");
  b->SetAnchoredPosition({-50, 20});
  Vector3 before = b->position();
  b->SetParent(a->transform(), true);
  EXPECT_EQ(b->position(), before);
  // B keeps its place while its reference point moves from the canvas centre to A, 100 further
  // right: -50 - 100 = -150.
  EXPECT_EQ(b->anchoredPosition(), Vector2(-150, 20));
}

TEST(CanvasScalerTest, ScaleFollowsTheMatchRule) {
  using Mode = engine::CanvasScaler::ScaleMode;
  using Match = engine::CanvasScaler::ScreenMatchMode;
  // The 2400 wide screen is 1.25 times the reference width and 1 times its height. Expand takes
  // the smaller ratio, Shrink the larger, and the blend works on logarithms: halfway gives the
  // square root of 1.25, not 1.125.
  struct Case {
    Vector2 screen, reference;
    Match match;
    float blend, expected;
  } cases[] = {
      {{1920, 1080}, {1280, 720}, Match::MatchWidthOrHeight, 0.5f, 1.5f},
      {{2400, 1080}, {1920, 1080}, Match::MatchWidthOrHeight, 0, 1.25f},
      {{2400, 1080}, {1920, 1080}, Match::MatchWidthOrHeight, 1, 1},
      {{2400, 1080}, {1920, 1080}, Match::MatchWidthOrHeight, 0.5f, 1.118034f},
      {{2400, 1080}, {1920, 1080}, Match::Expand, 0, 1},
      {{2400, 1080}, {1920, 1080}, Match::Shrink, 0, 1.25f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(engine::CanvasScaler::ScaleFor(c.screen, Mode::ScaleWithScreenSize, 1, c.reference, c.match, c.blend),
                c.expected, 1e-5f);
  // The constant mode returns its factor and ignores the screen and the empty reference.
  EXPECT_FLOAT_EQ(engine::CanvasScaler::ScaleFor({1, 1}, Mode::ConstantPixelSize, 3, {}, Match::Expand, 0), 3);
}

// GoogleTest wants one fixture class per suite name, and CanvasScalerTest is already used by a
// plain TEST.
class CanvasScalerFixture : public test::EngineTest {};

TEST_F(CanvasScalerFixture, ScalerRefitsTheCanvasWhenTheScreenChanges) {
  GameObject* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<engine::Canvas>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // The settings above are plain fields, so the scale is computed when Handle runs; the later
  // screen change refits the canvas without it.
  scaler->Handle();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  engine::Screen::SetResolution(2560, 1440);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1280, 720));
}
