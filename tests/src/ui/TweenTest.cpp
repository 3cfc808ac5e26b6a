/*
 * Runs tweens and toggle stylers through simulated frames and checks their values at chosen
 * moments. Panel hands out an inactive object, so a test can set a component's fields before
 * SetActive(true) enables it and, where the tween is set to do so, starts the run; deactivating
 * the object ends it. GroupState drives a fade from a single on/off call and owns the panel's
 * active state. The stylers redraw from the toggle's change event or from the ChangedNoNotify
 * message.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "ui/AlphaTween.h"
#include "ui/ButtonSelection.h"
#include "ui/ButtonTransition.h"
#include "engine/ui/Canvas.h"
#include "ui/ControlSelection.h"
#include "engine/ui/EventSystem.h"
#include "ui/GroupState.h"
#include "ui/GroupTween.h"
#include "ui/GroupTweenLerp.h"
#include "engine/ui/Image.h"
#include "ui/PositionTween.h"
#include "ui/ScaleTween.h"

using namespace UITween;
using engine::GameObject;

namespace {

// Objects come out inactive because enabling is what resets a tween to its start and draws a
// styler; fields set after that would miss the first run.
class TweenTest : public test::EngineTest {
 protected:
  GameObject* Panel(const char* name = "Panel") {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
  }
};

// Counts enables and disables, and subscribes on enable the way the game's panels do.
class EnableProbe : public engine::MonoBehaviour {
 public:
  // Shared by all probes and static, so it outlives a test; the test that uses it clears it before
  // and after. A count above the number of enabled probes would mean a subscription without its
  // matching removal.
  static inline engine::Event<> shared;
  int enables = 0, disables = 0;
  void OnEnable() override {
    ++enables;
    shared.Add(this, &EnableProbe::Ping);
  }
  void OnDisable() override {
    ++disables;
    shared.Remove(this, &EnableProbe::Ping);
  }
  void Ping() {}
};

}  // namespace

TEST_F(TweenTest, FadeAtTenFramesASecondAdvancesAThirtiethAndEndsOnThe24thFrame) {
  GameObject* go = Panel();
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor({1, 1, 1, 0.8f});
  auto* tween = go->AddComponent<AlphaTween>();
  tween->_easingMode = Easing::EasingMode::Linear;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(image->color().a, 0) << "reset to the start on enable";

  // Each frame lasts 0.1 s, but the tween advances by at most 1/30 s. The run of 0.75 s therefore
  // needs 23 advances: 22 reach 0.733 and 23 reach 0.767. The first frame adds nothing, which puts
  // the end on frame 24.
  harness.SetDelta(0.1f);
  harness.Step();  // the zero delay ends: first frame of the run, elapsed 0
  EXPECT_FLOAT_EQ(image->color().a, 0);
  harness.Step();
  // One advance of 1/30 s out of 0.75 s covers 4.4 percent of the way to 0.8, so alpha is about
  // 0.036.
  EXPECT_NEAR(image->color().a, 0.8f * (1.0f / 30) / 0.75f, 1e-5f);
  for (int frame = 3; frame <= 23; ++frame) harness.Step();
  EXPECT_LT(image->color().a, 0.8f) << "still running after 23 frames";
  harness.Step();
  EXPECT_FLOAT_EQ(image->color().a, 0.8f) << "ends on the 24th frame";
  EXPECT_FLOAT_EQ(image->color().r, 1) << "only alpha changes";
}

TEST_F(TweenTest, DelayIsRealTimeAndRunsWhileTheGameIsPaused) {
  GameObject* go = Panel();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* tween = go->AddComponent<GroupTween>();
  tween->_delay = 0.5f;
  tween->_duration = 0.1f;
  go->SetActive(true);
  // With the time scale at 0, a delay or run measured in scaled time would not move at all.
  engine::Time::SetTimeScale(0);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->interactable());
  // 0.45 s is still inside the 0.5 s delay. The next 0.3 s bring the total to 0.75 s, past the 0.6
  // s that delay and run need together.
  harness.StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  harness.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(TweenTest, GroupTweenDisablesItsObjectAtTheEndWhenAsked) {
  GameObject* go = Panel();
  go->AddComponent<engine::CanvasGroup>();
  auto* tween = go->AddComponent<GroupTween>();
  // With _appear off the group fades out, and only the end of that run may deactivate the object.
  tween->_appear = false;
  tween->_disableOnEnd = true;
  go->SetActive(true);
  harness.StepSeconds(1.0f);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(TweenTest, AnimateTwiceMovesStartToEndThenBack) {
  GameObject* go = Panel();
  auto* tween = go->AddComponent<PositionTween>();
  // Keeps SetActive(true) from starting a run, so the first Animate call is the one that moves the
  // panel.
  tween->_onEnable = false;
  tween->_startPosition = {0, 0};
  tween->_endPosition = {100, 50};
  tween->_easingMode = Easing::EasingMode::Linear;
  go->SetActive(true);
  auto* rt = go->GetComponent<engine::RectTransform>();
  tween->Animate();
  harness.StepSeconds(1);
  EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(100, 50));
  // The flag records which end the panel rests at, and the next Animate uses it to pick the
  // direction.
  EXPECT_TRUE(tween->_ended);
  tween->Animate();
  // Three frames are too few to cross half the way, so an x above 50 shows that the run set out
  // from the end and not from the start.
  harness.StepFrames(3);
  EXPECT_GT(rt->anchoredPosition().x, 50) << "the way back starts near the end";
  harness.StepSeconds(1);
  EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, 0));
  EXPECT_FALSE(tween->_ended);
}

TEST_F(TweenTest, RestartStopsTheEarlierRunAndDeactivationStopsIt) {
  GameObject* go = Panel();
  auto* tween = go->AddComponent<ScaleTween>();
  tween->_startScale = {0, 0, 0};
  tween->_endScale = {2, 2, 2};
  go->SetActive(true);
  harness.StepFrames(10);
  go->SetActive(false);
  // A copy of the scale in mid-run; a run that outlived the deactivation would change the object's
  // scale during the next second.
  engine::Vector3 stopped = go->transform()->localScale();
  harness.StepSeconds(1);
  EXPECT_EQ(go->transform()->localScale(), stopped);
  go->SetActive(true);  // resets to the start and runs again
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(0, 0, 0));
  harness.StepSeconds(1);
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(2, 2, 2));
}

TEST_F(TweenTest, ScaleTweenCanTakeItsEndScaleWhenEnabled) {
  GameObject* go = Panel();
  go->transform()->SetLocalScale({3, 3, 1});
  auto* tween = go->AddComponent<ScaleTween>();
  // The end scale is read from the object on enable, and this has to happen before the start scale
  // is applied; otherwise the tween would read back 1 and have nowhere to go.
  tween->_getScaleOnEnable = true;
  tween->_startScale = {1, 1, 1};
  go->SetActive(true);
  harness.StepSeconds(1);
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(3, 3, 1));
}

TEST_F(TweenTest, LerpFadesByTheCappedStepAndSnapsNearTheTarget) {
  GameObject* go = GameObject::Create("Panel");
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.985f);
  auto* lerp = go->AddComponent<GroupTweenLerp>();
  lerp->SetAlpha(1);
  // The gap is only 0.015, so a single step snaps to exactly 1.
  harness.Step();
  EXPECT_FLOAT_EQ(group->alpha(), 1);

  lerp->_speed = 3;
  lerp->SetAlpha(0);
  lerp->_disableOnEnd = true;
  // Without the cap, 3 * 0.5 = 1.5 would overshoot the target in one step. With it, a tenth of the
  // gap is closed and alpha goes from 1 to 0.9.
  harness.Step(0.5f);  // capped: 3 * 1/30 of the gap
  EXPECT_NEAR(group->alpha(), 0.9f, 1e-5f);
  EXPECT_TRUE(group->interactable());
  // Each step closes a fraction of what is left, which alone would only approach 0. The snap lets
  // the fade finish, and input is cut off and the object deactivated at that point, not at the
  // start of the fade.
  EXPECT_TRUE(harness.StepUntil([&] { return !go->activeSelf(); }, 200));
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(TweenTest, GroupStateFadesInAndOutAndDeactivatesWhenHidden) {
  GameObject* go = Panel();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  auto* state = go->AddComponent<GroupState>();
  state->SetState(true);
  EXPECT_TRUE(go->activeSelf());
  // Fatal, since a missing tween would leave the fades below with nothing to run them.
  ASSERT_TRUE(state->_tween);
  harness.StepSeconds(2);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->interactable());
  state->SetState(false);
  // Hiding takes time: the object stays active while it fades out and is deactivated afterwards,
  // so the test steps until that happens, for at most 300 frames.
  EXPECT_TRUE(harness.StepUntil([&] { return !go->activeSelf(); }, 300));
  EXPECT_FALSE(state->State);
}

TEST_F(TweenTest, GroupStateOnRunsEnableHandlersAgainEachMatchedByADisable) {
  EnableProbe::shared.Clear();
  GameObject* go = Panel();
  go->AddComponent<engine::CanvasGroup>();
  auto* state = go->AddComponent<GroupState>();
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(go->transform());
  // The parent is inactive, so the child's OnEnable waits and both counters are still 0 when
  // SetState is first called.
  auto* probe = child->AddComponent<EnableProbe>();

  state->SetState(true);  // hidden panel: its activation runs the handlers once
  EXPECT_EQ(probe->enables, 1);
  EXPECT_EQ(EnableProbe::shared.count(), 1);

  state->SetState(true);  // showing panel: handlers run again after a disable
  EXPECT_EQ(probe->enables, 2);
  EXPECT_EQ(probe->disables, 1);
  EXPECT_EQ(EnableProbe::shared.count(), 1) << "never subscribed twice";
  EnableProbe::shared.Clear();
}

namespace {

// Plain pointers to components that belong to the scene, grouped so that a test can reach the
// parts of one toggle.
struct StyledToggle {
  engine::Toggle* toggle;
  ButtonSelection* style;
  engine::Image* on;
  engine::Image* off;
  engine::Text* label;
};

// Builds the toggle inactive and activates it last, so that the styler's first enable finds its
// images, label and colours in place.
StyledToggle MakeStyledToggle() {
  GameObject* go = GameObject::Create("Toggle");
  go->SetActive(false);
  StyledToggle t{};
  t.toggle = go->AddComponent<engine::Toggle>();
  auto make = [&](const char* name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(go->transform());
    return child->AddComponent<engine::Image>();
  };
  t.on = make("On");
  t.off = make("Off");
  // Set before activation, because the styler records this colour and puts it back once the toggle
  // is usable again.
  t.off->SetColor({0.2f, 0.3f, 0.4f, 1});
  GameObject* labelObject = GameObject::Create("Label");
  labelObject->transform()->SetParent(go->transform());
  t.label = labelObject->AddComponent<engine::Text>();
  t.style = go->AddComponent<ButtonSelection>();
  t.style->onImage = t.on->gameObject();
  t.style->offImage = t.off->gameObject();
  t.style->text = t.label;
  t.style->onColor = engine::Color::green();
  t.style->offColor = engine::Color::red();
  t.style->disabledColorImage = engine::Color::gray();
  go->SetActive(true);
  return t;
}

}  // namespace

TEST_F(TweenTest, ButtonSelectionFollowsTheToggleAndItsMessage) {
  StyledToggle t = MakeStyledToggle();
  EXPECT_FALSE(t.on->gameObject()->activeSelf());
  EXPECT_TRUE(t.off->gameObject()->activeSelf());
  t.toggle->SetIsOn(true);
  EXPECT_TRUE(t.on->gameObject()->activeSelf());
  EXPECT_FALSE(t.off->gameObject()->activeSelf());
  EXPECT_EQ(t.label->color(), engine::Color::green());

  // The silent change leaves the images as they were, which makes the broadcast the only thing
  // that can cause the redraw checked next.
  t.toggle->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(t.on->gameObject()->activeSelf()) << "no notification yet";
  t.toggle->gameObject()->BroadcastMessage("ChangedNoNotify", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_FALSE(t.on->gameObject()->activeSelf());
  EXPECT_EQ(t.label->color(), engine::Color::red());
}

TEST_F(TweenTest, DisabledToggleShowsItsOffImageInTheDisabledTintWhateverItsState) {
  StyledToggle t = MakeStyledToggle();
  t.toggle->SetIsOn(true);
  t.toggle->SetInteractable(false);
  // Called directly, as a receiver of the message would be, to redraw after the change of
  // interactable.
  t.style->ChangedNoNotify();
  EXPECT_FALSE(t.on->gameObject()->activeSelf());
  EXPECT_TRUE(t.off->gameObject()->activeSelf());
  EXPECT_EQ(t.off->color(), engine::Color::gray());
  // The label takes the off colour too, even though the toggle is on.
  EXPECT_EQ(t.label->color(), engine::Color::red());
  t.toggle->SetInteractable(true);
  t.style->ChangedNoNotify();
  EXPECT_EQ(t.off->color(), engine::Color(0.2f, 0.3f, 0.4f, 1)) << "the recorded colour comes back";
}

TEST_F(TweenTest, DisablingTheStylerStopsListening) {
  StyledToggle t = MakeStyledToggle();
  // Off and on again must leave one listener, not two: the disable has to remove what the enable
  // added.
  t.style->SetEnabled(false);
  t.style->SetEnabled(true);
  EXPECT_EQ(t.toggle->onValueChanged.count(), 1);
  t.style->SetEnabled(false);
  t.toggle->SetIsOn(true);
  // The toggle did turn on, but the disabled styler does not hear it, so the On image stays
  // hidden.
  EXPECT_FALSE(t.on->gameObject()->activeSelf());
}

TEST_F(TweenTest, ControlSelectionColoursBothSetsOppositely) {
  GameObject* go = Panel("Control");
  auto* toggle = go->AddComponent<engine::Toggle>();
  auto* a = GameObject::Create("A")->AddComponent<engine::Image>();
  auto* b = GameObject::Create("B")->AddComponent<engine::Image>();
  auto* style = go->AddComponent<ControlSelection>();
  style->colorElements = {a};
  style->colorElementsReversed = {b};
  style->onColor = engine::Color::green();
  style->offColor = engine::Color::red();
  go->SetActive(true);
  // The toggle starts off, and enabling alone draws that state: the first set gets the off colour
  // and the reversed set the on colour.
  EXPECT_EQ(a->color(), engine::Color::red());
  EXPECT_EQ(b->color(), engine::Color::green());
  toggle->SetIsOn(true);
  EXPECT_EQ(a->color(), engine::Color::green());
  EXPECT_EQ(b->color(), engine::Color::red());
}

TEST_F(TweenTest, ButtonTransitionRisesOnSelectionFlashesOnSubmitAndSettles) {
  // Created before current() is read, as selection and submit both go through it.
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* es = engine::EventSystem::current();
  GameObject* go = GameObject::Create("Button");
  auto* effect = go->AddComponent<engine::GraphicEffect>();
  auto* transition = go->AddComponent<ButtonTransition>();
  transition->target = effect;
  // Selection makes the rate rise over several frames; 30 are enough to reach the resting value of
  // 0.5.
  es->SetSelectedGameObject(go);
  harness.StepFrames(30);
  EXPECT_FLOAT_EQ(effect->rate(), 0.5f);
  EXPECT_EQ(effect->layerMask(), 15);
  es->Submit();
  harness.StepFrames(5);
  // Submit pushes the rate above the selected level for a moment; five frames later it has not yet
  // come back down.
  EXPECT_GT(effect->rate(), 0.5f);
  harness.StepSeconds(1);
  EXPECT_FLOAT_EQ(effect->rate(), 0.5f) << "back to the selected rate";
  es->SetSelectedGameObject(nullptr);
  harness.StepFrames(1);
  // A step lasts 1/60 s, so the rate falls by 5/60 = 0.083 to about 0.417 in the first frame, and
  // at that pace 0.5 takes six frames to reach 0.
  EXPECT_NEAR(effect->rate(), 0.5f - 5.0f / 60, 1e-5f) << "at most 5 x step per frame";
  harness.StepSeconds(1);
  EXPECT_FLOAT_EQ(effect->rate(), 0);
}
