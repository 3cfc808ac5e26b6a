/*
 * Builds a joystick from a prefab and feeds it pointer events by hand, checking that one finger
 * owns the stick from press to release. A press claims the pointer id and, with recentring on,
 * moves the background under the finger. Drags with that id turn the offset from the centre into a
 * direction, and the release puts direction, owner and position back.
 */
#include "input/FixedJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

class FixedJoystickTest : public test::EngineTest {
 protected:
  // A 200 x 200 stick whose centre sits at screen pixel (300, 200) of an overlay canvas.
  void SetUp() override {
    EngineTest::SetUp();
    stick = engine::InstantiateAs<FixedJoystick>(engine::Prefab{"Stick", [](GameObject& root) {
      root.AddComponent<engine::Canvas>();
      GameObject* back = GameObject::Create("Background");
      back->transform()->SetParent(root.transform());
      auto* backRect = RectTransform::Ensure(back);
      // With both anchors in the lower left corner, anchoredPosition counts pixels from there and
      // can be compared with pointer positions directly.
      backRect->SetAnchorMin({0, 0});
      backRect->SetAnchorMax({0, 0});
      backRect->SetSizeDelta({200, 200});
      backRect->SetAnchoredPosition({300, 200});
      GameObject* knob = GameObject::Create("Handle");
      knob->transform()->SetParent(back->transform());
      auto* joystick = root.AddComponent<FixedJoystick>();
      joystick->background = backRect;
      joystick->handle = RectTransform::Ensure(knob);
    }});
  }

  engine::PointerEventData Finger(int id, Vector2 at) {
    engine::PointerEventData e;
    e.pointerId = id;
    e.position = at;
    return e;
  }

  FixedJoystick* stick = nullptr;
};

TEST_F(FixedJoystickTest, RecentresUnderTheFirstFingerAndIgnoresOthers) {
  EXPECT_TRUE(stick->homeCaptured);
  auto first = Finger(1, {350, 260});
  stick->OnPointerDown(first);
  EXPECT_EQ(stick->activePointerId, 1);
  EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{350, 260}));
  EXPECT_EQ(stick->Direction(), Vector2::zero());

  // 50 px above the new centre, over the background's half size of 100 px, gives 0.5.
  auto pushed = Finger(1, {350, 310});
  stick->OnDrag(pushed);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0.5f}));

  // Press, drag and release of a second finger must all pass without effect; its release in
  // particular must not free the first finger's stick.
  auto second = Finger(2, {900, 100});
  stick->OnPointerDown(second);
  stick->OnDrag(second);
  EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{350, 260}));
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0.5f}));
  stick->OnPointerUp(second);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0.5f}));
  EXPECT_EQ(stick->activePointerId, 1);

  stick->OnPointerUp(pushed);
  EXPECT_EQ(stick->Direction(), Vector2::zero());
  EXPECT_EQ(stick->activePointerId, FixedJoystick::NoPointer);
  EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{300, 200}));
}

TEST_F(FixedJoystickTest, WithoutRecentringThePressSteersFromHome) {
  stick->recenterOnTouch = false;
  // 200 px right of home is twice the half size, so the direction is cut to length 1. The press
  // alone steers, without a drag.
  auto press = Finger(4, {500, 200});
  stick->OnPointerDown(press);
  EXPECT_EQ(stick->background->anchoredPosition(), (Vector2{300, 200}));
  EXPECT_EQ(stick->Direction(), (Vector2{1, 0}));
  // Disabling has to let go of the finger, as its release may not arrive any more.
  stick->SetEnabled(false);
  EXPECT_EQ(stick->activePointerId, FixedJoystick::NoPointer);
}

}  // namespace
