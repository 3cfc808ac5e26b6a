/*
 * Checks how the frame around the focused button is drawn, when a canvas counts as visible, and
 * how submit presses turn into pointer events. Drawing tests advance the clock, call Draw with a
 * target, and read back the size, place and alpha of one shared frame. Press tests attach a
 * PointerLog and compare its string after a group of calls, which covers both the order of events
 * and the absence of extra ones.
 */
#include "input/UiSelectionHighlight.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "input/CanvasAlphaProbe.h"
#include "input/SubmitAsTouch.h"
#include "input/UiButtonPresser.h"
#include "PointerLog.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using GameInput::UiSelectionHighlight;

namespace {

TEST(UiSelectionHighlightTest, FrameTextureIsAClearCentreAnOpaqueOutlineAndAFadingGlow) {
  const struct {
    int x, y;
    int alpha;
  } pixels[] = {
      {32, 32, 0},    // centre
      {51, 32, 255},  // on the outline
      {53, 32, 128},  // the stroke's half-way edge, 127.5 rounded to even
      {57, 32, 34},   // glow
      {60, 32, 10},   // glow further out
      {63, 32, 0},    // beyond the glow
      {32, 51, 255},
  };
  for (const auto& p : pixels) EXPECT_EQ(UiSelectionHighlight::FrameAlpha(p.x, p.y), p.alpha) << p.x << "," << p.y;

  const auto& sprite = UiSelectionHighlight::FrameSprite();
  ASSERT_TRUE(sprite && sprite->texture);
  EXPECT_EQ(sprite->texture->width(), 64);
  EXPECT_EQ(sprite->texture->name, "SelectionHighlight");
  EXPECT_FALSE(sprite->texture->isReadable());
  EXPECT_EQ(sprite->texture->GetPixel32(51, 32), (engine::Color32{255, 255, 255, 255}));
  // A border of 29 on facing edges leaves 64 - 58 = 6 pixels of clear centre to stretch, while the
  // outline and glow keep their width.
  EXPECT_EQ(sprite->border.x, 29);
  EXPECT_EQ(sprite->border.w, 29);
}

class SelectionHighlightTest : public test::EngineTest {
 protected:
  GameObject* Canvas(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Canvas>();
    return go;
  }
  // The object gets a RectTransform but no engine::Button, so a test that needs something to
  // disable adds that component itself.
  GameObject* Button(GameObject* canvas, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create("Button");
    go->transform()->SetParent(canvas->transform());
    auto* rect = RectTransform::Ensure(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
  }
  // The step comes before the draw, so each Draw sees a new frame time. A null target is allowed
  // and makes the frame fade out.
  void DrawFrames(GameObject* target, int frames) {
    for (int i = 0; i < frames; ++i) {
      harness.Step(1.0f / 60);
      UiSelectionHighlight::Draw(target);
    }
  }
};

TEST_F(SelectionHighlightTest, FrameArrivesLargerAndSettlesAroundTheButton) {
  GameObject* canvas = Canvas("Menu");
  GameObject* play = Button(canvas, {100, 50}, {200, 60});
  DrawFrames(play, 1);
  RectTransform* frame = UiSelectionHighlight::Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parentRect()->gameObject(), canvas);
  // On arrival the frame exceeds the 200 x 60 button by 46 on each axis; once settled the margin
  // is 32, giving 232 x 92.
  EXPECT_EQ(frame->sizeDelta(), (Vector2{246, 106}));
  EXPECT_EQ(frame->anchoredPosition(), (Vector2{100, 50}));
  DrawFrames(play, 60);
  EXPECT_NEAR(frame->sizeDelta().x, 232, 1e-3);
  EXPECT_NEAR(frame->sizeDelta().y, 92, 1e-3);
  EXPECT_EQ(UiSelectionHighlight::Visibility(), 1);
  EXPECT_EQ(UiSelectionHighlight::Arrival(), 0);
}

TEST_F(SelectionHighlightTest, FocusGlidesOnOneCanvasAndJumpsToAnother) {
  GameObject* menu = Canvas("Menu");
  GameObject* first = Button(menu, {0, 0}, {100, 40});
  GameObject* second = Button(menu, {300, 0}, {100, 40});
  // Thirty frames settle the frame at x = 0, so the glide below starts from a known place.
  DrawFrames(first, 30);
  DrawFrames(second, 1);
  RectTransform* frame = UiSelectionHighlight::Frame();
  // One frame of easing at rate 18 covers 1 - e^-0.3, about 0.26 of the way, so x should be near
  // 77.8.
  const float t = 1 - std::exp(-18.0f / 60);
  EXPECT_NEAR(frame->anchoredPosition().x, 300 * t, 1e-2);

  GameObject* other = Canvas("Popup");
  GameObject* ok = Button(other, {-200, 100}, {100, 40});
  // One draw is enough on a new canvas: the same frame object is reparented and placed without
  // easing.
  DrawFrames(ok, 1);
  EXPECT_EQ(frame->parentRect()->gameObject(), other);
  EXPECT_EQ(frame->anchoredPosition(), (Vector2{-200, 100}));
}

TEST_F(SelectionHighlightTest, AlphaPulsesWithinTheVisibilityAndFadesOut) {
  GameObject* play = Button(Canvas("Menu"), {0, 0}, {100, 40});
  // Single long steps sample the pulse at two points: full alpha after 0.4 s, and 0.7 after
  // another 0.8 s.
  harness.Step(0.4f);
  UiSelectionHighlight::Draw(play);
  auto* image = UiSelectionHighlight::Frame()->GetComponent<engine::Image>();
  EXPECT_NEAR(image->color().a, 1.0f, 1e-5);
  harness.Step(0.8f);
  UiSelectionHighlight::Draw(play);
  EXPECT_NEAR(image->color().a, 0.7f, 1e-5);
  EXPECT_FALSE(image->raycastTarget());

  // Six frames are 0.1 s and eight are 0.133 s, so the fade-out has to end between them, and the
  // object is then switched off.
  DrawFrames(nullptr, 6);
  EXPECT_TRUE(UiSelectionHighlight::Frame()->gameObject()->activeSelf());
  DrawFrames(nullptr, 2);
  EXPECT_FALSE(UiSelectionHighlight::Frame()->gameObject()->activeSelf());
}

TEST_F(SelectionHighlightTest, FadedPanelsAreInvisibleUnlessAGroupIgnoresThem) {
  GameObject* panel = Canvas("Panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  GameObject* inner = Button(panel, {0, 0}, {10, 10});
  GameObject* shielded = Button(inner, {0, 0}, {10, 10});
  auto* shield = shielded->AddComponent<engine::CanvasGroup>();
  shield->SetIgnoreParentGroups(true);
  GameInput::CanvasAlphaProbe probe;
  probe.Watch(inner->transform());

  // An alpha of 0.05 still counts as invisible and 0.06 as visible. The shielded child ignores its
  // parents' groups, so the faded panel does not hide it.
  group->SetAlpha(0.05f);
  EXPECT_FALSE(GameInput::CanvasAlphaProbe::IsVisibleNow(inner->transform()));
  EXPECT_FALSE(probe.IsVisible());
  EXPECT_TRUE(GameInput::CanvasAlphaProbe::IsVisibleNow(shielded->transform()));
  group->SetAlpha(0.06f);
  EXPECT_TRUE(probe.IsVisible());
  group->SetAlpha(0);
  // A disabled group has no say, even at alpha 0. The probe notices this without a second Watch
  // call.
  group->SetEnabled(false);
  EXPECT_TRUE(probe.IsVisible());
  EXPECT_TRUE(GameInput::CanvasAlphaProbe::IsVisibleNow(inner->transform()));
}

using test::PointerLog;

TEST_F(SelectionHighlightTest, PresserTapsOnlyPressableObjects) {
  GameObject* canvas = Canvas("Menu");
  GameObject* go = Button(canvas, {0, 0}, {10, 10});
  auto* log = go->AddComponent<PointerLog>();
  auto* button = go->AddComponent<engine::Button>();
  EXPECT_TRUE(GameInput::UiButtonPresser::Press(go));
  EXPECT_EQ(log->events, "down up click ");
  // The initial lastId is 0, so -1 proves that the click delivered its id.
  EXPECT_EQ(log->lastId, -1);

  // Each refusal is tried with the other conditions restored, so a single cause is tested at a
  // time.
  button->SetInteractable(false);
  EXPECT_FALSE(GameInput::UiButtonPresser::Press(go));
  button->SetInteractable(true);
  button->SetEnabled(false);
  EXPECT_FALSE(GameInput::UiButtonPresser::Click(go));
  button->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(GameInput::UiButtonPresser::SetPressed(go, true));
  EXPECT_FALSE(GameInput::UiButtonPresser::Press(nullptr));
  EXPECT_EQ(log->events, "down up click ");
}

TEST_F(SelectionHighlightTest, SubmitHeldThenFocusMovedAwayReleasesWithoutAClick) {
  GameObject* go = Button(Canvas("Menu"), {0, 0}, {10, 10});
  auto* log = go->AddComponent<PointerLog>();
  auto* touch = go->AddComponent<GameInput::SubmitAsTouch>();
  touch->Press();
  // The repeated press adds no second "down" to the log.
  touch->Press();
  EXPECT_TRUE(touch->IsPressed());
  touch->Release(false);
  EXPECT_EQ(log->events, "down up ");
  touch->Press();
  touch->Release(true);
  EXPECT_EQ(log->events, "down up down up click ");
  touch->Press();
  // Disabling the component while it is held lets go like Release(false): an "up" with no click.
  touch->SetEnabled(false);
  EXPECT_FALSE(touch->IsPressed());
  EXPECT_EQ(log->events, "down up down up click down up ");
}

}  // namespace
