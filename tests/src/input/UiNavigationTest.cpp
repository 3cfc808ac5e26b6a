/*
 * Checks how directional input moves the focus between selectable elements, and how cancel and
 * scope changes are handled. The fixture supplies an event system, a keyboard and one canvas; a
 * test adds buttons and a navigation scope, then either holds a key while frames pass or calls the
 * service directly. The outcome is mostly read from the event system's current selection, which
 * the service and the engine share. Element positions matter throughout, because a search by place
 * decides wherever explicit links do not.
 */
#include "input/UiNavigationService.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "input/GameInputAssets.h"
#include "input/GameInputRunner.h"
#include "input/UiNavigationScope.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::MoveDirection;
using engine::Navigation;
using engine::Selectable;
using engine::Vector2;
using GameInput::UiNavigationScope;
using GameInput::UiNavigationService;

namespace {

class UiNavigationTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    keyboard = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
    GameInput::GameInputRunner::Ensure();
    canvas = GameObject::Create("Menu");
    canvas->AddComponent<engine::Canvas>();
  }

  // The scope becomes active as soon as it is added, so the moment of this call decides what
  // counts as the frame in which the panel opened.
  UiNavigationScope* Scope() { return canvas->AddComponent<UiNavigationScope>(); }

  engine::Button* Button(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent((parent ? parent : canvas)->transform());
    auto* rect = engine::RectTransform::Ensure(go);
    rect->SetSizeDelta({100, 40});
    rect->SetAnchoredPosition(at);
    return go->AddComponent<engine::Button>();
  }

  // Replaces the whole navigation setting of the element, so a later Link on the same element
  // drops the earlier target, and the other three directions have no link.
  static void Link(Selectable* from, Selectable* down) {
    Navigation n;
    n.mode = Navigation::Mode::Explicit;
    n.selectOnDown = down;
    from->SetNavigation(n);
  }

  GameObject* Selected() const { return engine::EventSystem::current()->currentSelectedGameObject(); }

  engine::input::Keyboard* keyboard = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(UiNavigationTest, StickReadingsBecomeSteps) {
  // A sideways reading of 0.45 is a step while 0.3 on both axes is not. Equal readings of 0.5 go
  // to the vertical axis, and positive y means up.
  const struct {
    float x, y;
    MoveDirection expected;
  } cases[] = {{0.45f, 0.25f, MoveDirection::Right}, {0.3f, 0.3f, MoveDirection::None},
               {0.5f, 0.5f, MoveDirection::Up},      {-0.6f, 0.1f, MoveDirection::Left},
               {0, -1, MoveDirection::Down}};
  for (const auto& c : cases) EXPECT_EQ(UiNavigationService::ToDirection(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(UiNavigationTest, HeldDirectionStepsAtOnceThenAfterHalfASecondThenEveryTenth) {
  std::vector<engine::Button*> column;
  for (int i = 0; i < 12; ++i) column.push_back(Button("B" + std::to_string(i), {0, -60.0f * static_cast<float>(i)}));
  auto* scope = Scope();
  // A frame of 1/32 s is exact in binary, so half a second is 16 frames with no rounding drift.
  harness.Step(1.0f / 32);
  ASSERT_TRUE(UiNavigationService::SelectIn(scope));
  ASSERT_EQ(Selected(), column[0]->gameObject());

  std::vector<int> stepFrames;
  GameObject* last = Selected();
  keyboard->SetKey("downArrow", true);
  // With the first step at frame f, the others fall at f + 16, f + 20 and f + 24. The loop ends at
  // 26, before a fifth step at f + 28.
  for (int frame = 1; frame <= 26; ++frame) {
    harness.Step(1.0f / 32);
    if (Selected() != last) {
      stepFrames.push_back(frame);
      last = Selected();
    }
  }
  ASSERT_EQ(stepFrames.size(), 4u);
  EXPECT_EQ(stepFrames[1] - stepFrames[0], 16);
  // A tenth of a second is 3.2 frames, so the repeat comes on the fourth. The next wait counts
  // from that frame; counting from the ideal time would give a gap of 3 here.
  EXPECT_EQ(stepFrames[2] - stepFrames[1], 4);
  EXPECT_EQ(stepFrames[3] - stepFrames[2], 4);
  EXPECT_EQ(Selected(), column[4]->gameObject());

  // A frame with the key up ends the repeat, so the new press steps at once instead of waiting for
  // the old interval.
  keyboard->SetKey("downArrow", false);
  harness.Step(1.0f / 32);
  keyboard->SetKey("downArrow", true);
  harness.Step(1.0f / 32);
  EXPECT_EQ(Selected(), column[5]->gameObject());
}

TEST_F(UiNavigationTest, FirstPressOnlyRevealsTheRememberedElement) {
  auto* top = Button("Top", {0, 0});
  auto* middle = Button("Middle", {0, -60});
  Button("Bottom", {0, -120});
  auto* scope = Scope();
  scope->firstSelected = top;
  harness.Step();
  EXPECT_FALSE(UiNavigationService::Shown());

  // With no focus shown, the first press selects firstSelected and does not move on from it. The
  // second press does the moving.
  UiNavigationService::Step(MoveDirection::Down);
  EXPECT_EQ(Selected(), top->gameObject());
  UiNavigationService::Step(MoveDirection::Down);
  EXPECT_EQ(Selected(), middle->gameObject());

  // Pointer use hides the focus and clears the selection, but the scope remembers Middle. That
  // memory wins over firstSelected on the next press.
  UiNavigationService::OnPointer(true);
  EXPECT_FALSE(UiNavigationService::Shown());
  EXPECT_EQ(Selected(), nullptr);
  UiNavigationService::Step(MoveDirection::Down);
  EXPECT_EQ(Selected(), middle->gameObject());

  // Without further input the focus hides by itself, within 5.2 seconds at the latest.
  harness.StepSeconds(5.2f);
  EXPECT_FALSE(UiNavigationService::Shown());
}

TEST_F(UiNavigationTest, ExplicitLinksSkipHiddenElementsButNotTooFarOrBackwards) {
  auto* from = Button("From", {0, 0});
  auto* hidden = Button("Hidden", {0, -60});
  auto* below = Button("Below", {0, -120});
  auto* nearest = Button("Nearest", {200, -60});
  hidden->gameObject()->SetActive(false);
  Link(from, hidden);
  Link(hidden, below);
  auto* scope = Scope();
  EXPECT_EQ(scope->FindNext(from, MoveDirection::Down), below);

  // Eight looks at most: seven hidden links and the shown one; more and the spatial search decides.
  auto* target = Button("Target", {0, -240});
  std::vector<engine::Button*> chain;
  for (int i = 0; i < 8; ++i) {
    chain.push_back(Button("Chain" + std::to_string(i), {-400, -60.0f * static_cast<float>(i)}));
    chain.back()->gameObject()->SetActive(false);
  }
  Link(from, chain[0]);
  for (int i = 0; i + 1 < 8; ++i) Link(chain[static_cast<size_t>(i)], chain[static_cast<size_t>(i + 1)]);
  // Overwrites the link from chain[6] to chain[7]. The walk now sees chain[0] to chain[6], seven
  // hidden elements, and Target is the eighth look.
  Link(chain[6], target);
  EXPECT_EQ(scope->FindNext(from, MoveDirection::Down), target);
  // Puts chain[7] back in the path, which makes Target the ninth look, so the links are given up.
  Link(chain[6], chain[7]);
  Link(chain[7], target);
  EXPECT_EQ(scope->FindNext(from, MoveDirection::Down), below);
  // From and Below are equally far from Nearest, 200 across and 60 up or down; From is the
  // expected answer.
  EXPECT_EQ(scope->FindNext(nearest, MoveDirection::Left), from);

  auto* above = Button("Above", {0, 100});
  // A down link that leads upwards is not followed, and the search by place answers instead.
  Link(from, above);
  EXPECT_EQ(scope->FindNext(from, MoveDirection::Down), below);
}

TEST_F(UiNavigationTest, NavigationModesAndSlidersDecideWhatAPressDoes) {
  auto* left = Button("Left", {0, 0});
  auto* right = Button("Right", {200, 0});
  Button("Under", {0, -100});
  auto* scope = Scope();
  Navigation sideways;
  sideways.mode = Navigation::Mode::Horizontal;
  left->SetNavigation(sideways);
  // Under lies below Left, so the null results for the vertical directions come from the mode and
  // not from a lack of candidates.
  EXPECT_EQ(scope->FindNext(left, MoveDirection::Up), nullptr);
  EXPECT_EQ(scope->FindNext(left, MoveDirection::Down), nullptr);
  EXPECT_EQ(scope->FindNext(left, MoveDirection::Right), right);
  Navigation none;
  none.mode = Navigation::Mode::None;
  left->SetNavigation(none);
  EXPECT_EQ(scope->FindNext(left, MoveDirection::Right), nullptr);

  GameObject* sliderObject = GameObject::Create("Volume");
  sliderObject->transform()->SetParent(canvas->transform());
  engine::RectTransform::Ensure(sliderObject)->SetAnchoredPosition({0, -200});
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  // The maximum is raised first so that 5 lies within the range. With whole numbers one press
  // moves the value by 1.
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(5);
  // Selecting the slider shows the focus, so the next Step acts on it instead of only revealing
  // it.
  UiNavigationService::Select(scope, sliderObject);
  UiNavigationService::Step(MoveDirection::Left);
  EXPECT_EQ(slider->value(), 4);
  EXPECT_EQ(Selected(), sliderObject);
  // The slider uses sideways presses only; up still leaves it.
  UiNavigationService::Step(MoveDirection::Up);
  EXPECT_NE(Selected(), sliderObject);
}

TEST_F(UiNavigationTest, CancelWaitsAFrameAfterAPanelOpens) {
  int cancelled = 0;
  Button("Play", {0, 0});
  auto* scope = Scope();
  scope->onCancel.AddHandler([&] { ++cancelled; });
  // This cancel arrives in the same frame the scope was enabled and is dropped, so the press that
  // opened a panel cannot also close it.
  UiNavigationService::OnCancel();
  EXPECT_EQ(cancelled, 0);
  harness.Step();
  UiNavigationService::OnCancel();
  EXPECT_EQ(cancelled, 1);

  auto* back = Button("Back", {0, -60});
  int clicks = 0;
  back->onClick.AddHandler([&] { ++clicks; });
  // A cancel target takes the place of the handler: the button is clicked and the cancelled count
  // stays at 1.
  scope->cancelTarget = back->gameObject();
  UiNavigationService::OnCancel();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(UiNavigationTest, TheActiveScopeIsTheLastOneEnabled) {
  auto* menuButton = Button("Play", {0, 0});
  auto* menu = Scope();
  GameObject* popupCanvas = GameObject::Create("Popup");
  popupCanvas->AddComponent<engine::Canvas>();
  GameObject* ok = GameObject::Create("Ok");
  ok->transform()->SetParent(popupCanvas->transform());
  engine::RectTransform::Ensure(ok);
  ok->AddComponent<engine::Button>();
  // Focus is shown in the menu first, so there is something for the popup to take over and for the
  // menu to get back.
  UiNavigationService::SelectIn(menu);
  auto* popup = popupCanvas->AddComponent<UiNavigationScope>();
  EXPECT_EQ(UiNavigationService::Active(), popup);
  EXPECT_EQ(Selected(), ok);
  // Deactivating the popup's canvas disables its scope; the menu becomes active again with its
  // earlier selection, without a new press.
  popupCanvas->SetActive(false);
  EXPECT_EQ(UiNavigationService::Active(), menu);
  EXPECT_EQ(Selected(), menuButton->gameObject());
}

}  // namespace
