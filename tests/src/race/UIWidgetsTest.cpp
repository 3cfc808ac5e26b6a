/*
 * Runs four UI components through simulated engine time and checks what a player would see or
 * hear. The slide, fade and info panel tests step the harness to just before and just after the
 * moment something should happen, so both a late and an early change fail. Components that read
 * their fields on activation are set up on an inactive object, which is then switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/LN_UIButtonSlideAnimation.h"
#include "race/LN_UIButtonSound.h"
#include "race/LN_UIFade.h"
#include "race/LN_UIInfoDisplayer.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector2;
using Slide = LN_UIButtonSlideAnimation;

namespace {

class UIWidgetsTest : public test::EngineTest {
 protected:
  // Creates the label inactive, so that position, side and predecessor are all set before
  // activation starts the slide. The position given here is the place where the slide ends, not
  // where it begins.
  Slide* MakeSlide(Slide::SlideFrom from, Vector2 at, Slide* after = nullptr) {
    auto* go = GameObject::Create("Label");
    go->SetActive(false);
    engine::RectTransform::Ensure(go)->SetAnchoredPosition(at);
    auto* slide = go->AddComponent<Slide>();
    slide->slideFrom = from;
    slide->actWhenEnabled = true;
    slide->playWhenThisEnds = after;
    go->SetActive(true);
    return slide;
  }
  Vector2 At(Slide* s) { return s->rectTransform->anchoredPosition(); }
};

TEST_F(UIWidgetsTest, SlidesStartOffScreenOnTheirSide) {
  // Only the axis of travel is replaced: from {10, 20}, Left and Right keep y at 20, while Top and
  // Buttom keep x at 10.
  struct Case {
    Slide::SlideFrom from;
    Vector2 start;
  } cases[] = {{Slide::SlideFrom::Left, {-2000, 20}},
               {Slide::SlideFrom::Right, {2000, 20}},
               {Slide::SlideFrom::Top, {10, 1000}},
               {Slide::SlideFrom::Buttom, {10, -1000}}};
  for (const Case& c : cases) {
    Slide* slide = MakeSlide(c.from, {10, 20});
    EXPECT_EQ(At(slide), c.start) << static_cast<int>(c.from);
  }
}

TEST_F(UIWidgetsTest, SlideArrivesInRealTimeAndAChainedOneFollows) {
  engine::Time::SetTimeScale(0.01f);  // a paused race: the slides still run
  Slide* first = MakeSlide(Slide::SlideFrom::Top, {0, 500});
  Slide* second = MakeSlide(Slide::SlideFrom::Left, {0, 0}, first);
  // (1000 - 500) / 5000 = 0.1 s.
  harness.StepSeconds(0.08f);
  // At 0.08 s the label has covered about 400 of its 500 units, so it is still above its place and
  // the chained slide must not have moved.
  EXPECT_GT(At(first).y, 500);
  EXPECT_FALSE(first->endedAnimation);
  EXPECT_FLOAT_EQ(At(second).x, -2000);
  harness.StepSeconds(0.04f);
  EXPECT_EQ(At(first), (Vector2{0, 500}));
  EXPECT_TRUE(first->endedAnimation);
  // The second slide has 2000 units to cover, 0.4 s at the same speed, so half a second is enough.
  harness.StepSeconds(0.5f);
  EXPECT_TRUE(second->endedAnimation);
  EXPECT_EQ(At(second), (Vector2{0, 0}));
}

TEST_F(UIWidgetsTest, FadeRisesFromNothingToFullInASecond) {
  auto* go = GameObject::Create("Panel");
  go->SetActive(false);
  auto* group = go->AddComponent<engine::CanvasGroup>();
  go->AddComponent<LN_UIFade>()->canvasGroup = group;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  harness.StepSeconds(0.2f);
  // A straight one-second ramp would only be at 0.2 here, so the bound also requires a rise that
  // is quicker at the start.
  EXPECT_GT(group->alpha(), 0.3f);
  EXPECT_LT(group->alpha(), 1);
  harness.StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(UIWidgetsTest, InfoShowsItsKindsPanelAndClosesAfterThreeSeconds) {
  auto* displayer = GameObject::Create("Info")->AddComponent<LN_UIInfoDisplayer>();
  // Takes the addresses of the three panel fields so the loop can assign an inactive panel to
  // each.
  for (auto* panel : {&displayer->notEnoughMoney, &displayer->reward, &displayer->info}) {
    *panel = GameObject::Create("Panel");
    (*panel)->SetActive(false);
  }
  displayer->rewardDescText = GameObject::Create("Text")->AddComponent<engine::Text>();
  ASSERT_EQ(LN_UIInfoDisplayer::Instance(), displayer);
  displayer->ShowInfo("Title", "+500", LN_UIInfoDisplayer::InfoType::Rewarded);
  EXPECT_TRUE(displayer->reward->activeSelf());
  EXPECT_FALSE(displayer->notEnoughMoney->activeSelf());
  EXPECT_EQ(displayer->rewardDescText->text(), "+500");
  // 2.9 s and then 3.1 s in total bracket the three-second display time.
  harness.StepSeconds(2.9f);
  EXPECT_TRUE(displayer->reward->activeSelf());
  harness.StepSeconds(0.2f);
  EXPECT_FALSE(displayer->reward->activeSelf());
}

TEST_F(UIWidgetsTest, ClickSoundPlaysOnTheMainCameraOnly) {
  auto* sound = GameObject::Create("Button")->AddComponent<LN_UIButtonSound>();
  engine::PointerEventData e;
  // A click without a main camera must neither crash nor create a sound source; the next click,
  // once the camera exists, creates it.
  sound->OnPointerClick(e);
  EXPECT_FALSE(sound->clickSound);  // no main camera
  auto* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::render::Camera>();
  sound->OnPointerClick(e);
  ASSERT_TRUE(sound->clickSound);
  EXPECT_TRUE(sound->clickSound->isPlaying());
  EXPECT_TRUE(sound->clickSound->ignoreListenerPause);
  EXPECT_FALSE(sound->clickSound->ignoreListenerVolume);
  // The source sits two levels below the camera, with one object in between.
  EXPECT_EQ(sound->clickSound->transform()->parent()->parent(), camera->transform());
}

}  // namespace
