/*
 * Tests the sliding switch, plus a held button, by calling their event handlers directly and
 * stepping frames of 16 ms. A flip changes the state at once, while the knob position and the
 * track's alpha follow over time, so the tests check state and animation separately. Changes
 * raised to listeners collect in heard, and haptic clicks in the recording provider, which
 * separates player input from changes made by code.
 */
#include "drone/UISwitch.h"

#include <memory>
#include <vector>

#include "drone/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "haptics/Haptics.h"
#include "src/haptics/RecordingProvider.h"
#include "support/EngineTest.h"

namespace {

using Corvane::Haptics;
using Corvane::Drone::UISwitch;

/// A 100 x 50 switch at the origin with its knob and on-track.
class UISwitchTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Haptics::SetProvider(provider);
    Haptics::SetEnabled(true);
    engine::GameObject* go = engine::GameObject::Create("Switch");
    // Inactive during the setup, so the switch first wakes with its size, knob, track and listener
    // in place.
    go->SetActive(false);
    engine::RectTransform::Ensure(go)->SetSizeDelta({100, 50});
    toggle = go->AddComponent<UISwitch>();
    engine::GameObject* knob = engine::GameObject::Create("Knob");
    knob->transform()->SetParent(go->transform(), false);
    toggle->_knob = engine::RectTransform::Ensure(knob);
    toggle->_knob->SetSizeDelta({38, 38});
    toggle->_trackOn = engine::GameObject::Create("Track On")->AddComponent<engine::Image>();
    toggle->OnValueChanged().AddHandler([this](bool on) { heard.push_back(on); });
    go->SetActive(true);
  }
  void TearDown() override {
    // The provider is set through a static call and would otherwise stay in use after this fixture
    // is gone.
    Haptics::SetProvider(nullptr);
    EngineTest::TearDown();
  }
  /// Frames of 16 ms until `seconds` passed.
  void Run(float seconds) {
    // The small margin keeps rounding in the sum from adding a frame: 0.08 s gives exactly 5
    // steps. A time that is no multiple of 16 ms rounds up, so 0.2 s gives 13 steps, or 0.208 s.
    for (float t = 0; t < seconds - 1e-5f; t += 0.016f) harness.Step(0.016f);
  }
  /// A drag from the knob's place to `to` (0 off end, 1 on end), released at once.
  void DragTo(float to) {
    // The off end is padding 4 plus half a knob 19, which is 23 from the left edge and so -27 from
    // the middle. For example, 0.4 puts the pointer at -27 + 21.6 = -5.4.
    engine::PointerEventData e(nullptr);
    // With the knob at rest: its centre runs from x = -27 to x = 27 about the switch's middle.
    e.position = {-27 + 54 * to, 0};
    toggle->OnBeginDrag(e);
    toggle->OnDrag(e);
    toggle->OnEndDrag(e);
  }
  void Click() {
    engine::PointerEventData e(nullptr);
    toggle->OnPointerClick(e);
  }

  std::shared_ptr<test::RecordingProvider> provider = std::make_shared<test::RecordingProvider>();
  UISwitch* toggle = nullptr;
  std::vector<bool> heard;
};

TEST_F(UISwitchTest, ATapFlipsAtOnceAndTheKnobGlidesOnTheUnscaledClock) {
  engine::Time::SetTimeScale(0.01f);  // the photo capture's slow motion
  Click();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(heard, std::vector<bool>{true});
  ASSERT_EQ(provider->plays.size(), 1u);
  EXPECT_EQ(provider->plays[0].pattern, "LightClick");
  // A full glide takes 0.16 s of unscaled time. On the scaled clock, these five frames would
  // amount to under a millisecond and the knob would hardly move.
  Run(0.08f);
  EXPECT_NEAR(toggle->Position(), 0.5f, 1e-3f) << "half-way in time is half-way along a smooth step";
  Run(0.08f);
  EXPECT_NEAR(toggle->Position(), 1, 1e-4f);
  // The knob's centre at the on end: width 100 - padding 4 - half a knob 19.
  EXPECT_NEAR(toggle->_knob->anchoredPosition().x, 77, 1e-3f);
  EXPECT_NEAR(toggle->_trackOn->color().a, 1, 1e-4f);
}

TEST_F(UISwitchTest, ADragReleasedShortOfHalfWayGlidesBackSilently) {
  DragTo(0.4f);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_NEAR(toggle->Position(), 0.4f, 1e-4f);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(provider->plays.empty());
  // Three frames are not enough and the fourth finishes: a glide lasts in proportion to the
  // distance left, 0.4 x 0.16 s = 0.064 s.
  Run(0.048f);
  EXPECT_GT(toggle->Position(), 0.01f);
  Run(0.016f);
  EXPECT_NEAR(toggle->Position(), 0, 1e-4f) << "0.4 of the way back takes 0.064 s";

  // Past half-way the release flips the switch, with one notification and one click. The remaining
  // 0.4 of the way again takes four frames.
  DragTo(0.6f);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(provider->plays.size(), 1u);
  Run(0.048f);
  EXPECT_LT(toggle->Position(), 0.99f);
  Run(0.016f);
  EXPECT_NEAR(toggle->Position(), 1, 1e-4f);
}

TEST_F(UISwitchTest, CodeSetsTheStateWithoutAClick) {
  toggle->SetIsOnWithoutNotify(false);
  Run(0.2f);
  EXPECT_NEAR(toggle->Position(), 0, 1e-6f) << "already off: nothing moves";
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(heard.empty());
  Run(0.2f);
  EXPECT_NEAR(toggle->Position(), 1, 1e-4f);
  toggle->SetIsOn(false);
  // The second call finds the switch already off and raises nothing, so heard holds a single
  // false.
  toggle->SetIsOn(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(provider->plays.empty()) << "only the player's flips click";
  // Set reports whether the state changed and leaves the listeners alone: heard still has one
  // entry after the flip to on.
  EXPECT_FALSE(toggle->Set(false));
  EXPECT_TRUE(toggle->Set(true));
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(UISwitchTest, NavigationMovesLeftAndRightSetTheSwitchAndKeepTheFocus) {
  // The rows run in order on one switch, so on is the state after the row and carries into the
  // next. Up, for example, leaves the switch on because Right turned it on just before.
  struct Row {
    engine::MoveDirection direction;
    bool takes, on, used;
  };
  const Row rows[] = {
      {engine::MoveDirection::Right, true, true, true},
      {engine::MoveDirection::Up, false, true, false},
      {engine::MoveDirection::Left, true, false, true},
      {engine::MoveDirection::Down, false, false, false},
      {engine::MoveDirection::None, false, false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(toggle->TakesPress(row.direction), row.takes);
    engine::AxisEventData e(nullptr);
    e.moveDir = row.direction;
    toggle->OnMove(e);
    EXPECT_EQ(toggle->IsOn(), row.on);
    // A used event marks the move as handled by the switch; Up, Down and None stay unused, so
    // navigation can still act on them.
    EXPECT_EQ(e.used, row.used) << static_cast<int>(row.direction);
  }
  engine::BaseEventData submit(nullptr);
  toggle->OnSubmit(submit);
  EXPECT_TRUE(toggle->IsOn());
  // One entry per real flip: Right, Left, then the submit, which toggles.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(UISwitchTest, ASwitchThatIsNotInteractableIgnoresThePlayer) {
  toggle->SetInteractable(false);
  Click();
  DragTo(1);
  engine::BaseEventData submit(nullptr);
  toggle->OnSubmit(submit);
  engine::AxisEventData move(nullptr);
  move.moveDir = engine::MoveDirection::Right;
  toggle->OnMove(move);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(move.used);
  // The lock applies to the player's input; code can still change the state.
  toggle->SetIsOn(true);
  EXPECT_TRUE(toggle->IsOn());
}

TEST_F(UISwitchTest, ThePressWidensTheKnobAndTheTrackFollowsThePosition) {
  engine::PointerEventData e(nullptr);
  toggle->OnPointerDown(e);
  Run(0.048f);
  EXPECT_GT(toggle->KnobWidth(), 38);
  EXPECT_LT(toggle->KnobWidth(), 46);
  // 0.048 s and 0.064 s add up to 0.112 s, or seven frames, by which time the knob has grown from
  // 38 to its full 46.
  Run(0.064f);
  EXPECT_FLOAT_EQ(toggle->KnobWidth(), 46);
  EXPECT_NEAR(toggle->_knob->rect().width, 46, 1e-4f);
  toggle->OnPointerUp(e);
  Run(0.112f);
  EXPECT_FLOAT_EQ(toggle->KnobWidth(), 38);

  toggle->SetIsOn(true);
  Run(0.08f);
  EXPECT_NEAR(toggle->_trackOn->color().a, 0.5f, 1e-3f);
  // The glide is half done here. Hiding and showing the switch must drop the rest of it and place
  // the knob at the end that matches the state.
  toggle->gameObject()->SetActive(false);
  toggle->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(toggle->Position(), 1) << "shown again at its state, not mid-glide";
}

TEST_F(UISwitchTest, AHeldButtonTintsItsImageAndKeepsItsAlpha) {
  engine::GameObject* go = engine::GameObject::Create("Shutter");
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor({1, 1, 1, 0.5f});
  auto* button = go->AddComponent<Corvane::Drone::UIButton>();
  button->_image = image;
  engine::PointerEventData e(nullptr);
  button->OnPointerDown(e);
  EXPECT_TRUE(button->isPressed());
  Run(0.112f);
  // What shows on screen is the product of the renderer's colour and the image's own, so the test
  // holds whichever of the two carries the tint.
  EXPECT_NEAR(image->canvasRendererColor().r * image->color().r, 0.5f, 1e-3f);
  button->OnPointerUp(e);
  Run(0.112f);
  EXPECT_FALSE(button->isPressed());
  EXPECT_NEAR(image->canvasRendererColor().r * image->color().r, 1, 1e-3f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
}

}  // namespace
