/*
 * Runs the carousel view in a small scene and drives it through its own calls and through pointer,
 * wheel, move and submit events. The fixture makes the canvas and the row; each test then builds
 * items and view, adjusts settings and steps frames until the motion rests. Jumps take effect at
 * once, while snaps, flicks and wheel steps need frames to settle. The navigation tests reuse the
 * same fixture with a navigation component beside the view.
 */
#include "ui/CarouselScrollView.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/CarouselNavigation.h"
#include "ui/ICarouselScrollItem.h"

using CarouselScroll::CarouselNavigation;
using CarouselScroll::CarouselScrollAxis;
using CarouselScroll::CarouselScrollView;
using engine::GameObject;
using engine::MoveDirection;
using engine::RectTransform;
using engine::Vector2;
using State = CarouselScrollView::MotionState;

namespace {

// Keeps the last values its hook received and counts the calls. The start values match nothing the
// test expects, so a hook that is never called fails the checks.
class Probe : public engine::MonoBehaviour, public CarouselScroll::ICarouselScrollItem {
 public:
  void OnCarouselScrollUpdate(float curvePosition, float distanceFromFocus) override {
    lastCurve = curvePosition;
    lastDistance = distanceFromFocus;
    ++calls;
  }
  float lastCurve = -1, lastDistance = -99;
  int calls = 0;
};

// A 400 x 120 row at the centre of the screen; At() turns layout offsets into screen points.
class CarouselScrollViewTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root = GameObject::Create("Carousel");
    root->transform()->SetParent(canvas->transform());
    RectTransform::Ensure(root)->SetSizeDelta({400, 120});
    root->AddComponent<engine::Image>();
  }

  // Items become children of the row before the view is added. Settings changed on the returned
  // view before the first step still count for the start position. Items are appended to the list,
  // so a second build in one test has to clear it first.
  CarouselScrollView* Build(int count, bool flat = false) {
    for (int i = 0; i < count; ++i) items.push_back(Item("Item " + std::to_string(i), root));
    view = root->AddComponent<CarouselScrollView>();
    view->axis = CarouselScrollAxis::Horizontal;
    view->spacing = 20;
    // Without a scale curve every item is 100 wide and the pitch is 120.
    if (flat) view->scaleCurve = engine::AnimationCurve();
    return view;
  }

  static RectTransform* Item(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    auto* rect = RectTransform::Ensure(go);
    rect->SetSizeDelta({100, 100});
    go->AddComponent<engine::Image>();
    return rect;
  }

  Vector2 At(float x, float y = 0) const {
    const engine::Vector3 centre = RectTransform::Ensure(root)->position();
    return {centre.x + x, centre.y + y};
  }

  // Drags from the centre at `pixelsPerFrame` for `frames` frames, one move a frame.
  void Drag(float pixelsPerFrame, int frames, bool release = true) {
    Vector2 at = At(0);
    events->PointerDown(at);
    // A frame follows each move, so the view sees a steady speed of pixelsPerFrame per frame.
    // Negative values pull the row left, towards later items.
    for (int i = 0; i < frames; ++i) {
      at.x += pixelsPerFrame;
      events->PointerMove(at);
      harness.Step();
    }
    // Without the release the pointer stays down, and the caller can look at the drag before
    // letting go itself.
    if (release) events->PointerUp(at);
  }

  // Returns false if the view still moves after maxFrames, so callers assert it before reading a
  // resting position. The default 3000 frames are 50 seconds at 60 fps.
  bool Settle(int maxFrames = 3000) {
    return harness.StepUntil([this] { return !view->IsMoving(); }, maxFrames);
  }

  engine::EventSystem* events = nullptr;
  GameObject* root = nullptr;
  CarouselScrollView* view = nullptr;
  std::vector<RectTransform*> items;
};

TEST_F(CarouselScrollViewTest, LaysTheRowOutAlongTheScaleCurveAndCullsWhatLeavesIt) {
  // Half of the way through five items is item 2: 0.5 * (5 - 1) = 2.
  Build(5)->normalizedScroll = 0.5f;
  harness.Step();
  ASSERT_FLOAT_EQ(view->ScrollPosition(), 2);
  // Each gap is the spacing plus the two scaled half sizes. From item 2 to item 3 that is 20 + 50
  // + 38.7 = 108.7, and on to item 4 another 20 + 38.7 + 30 = 88.7, which gives 197.4.
  const float row[] = {-197.4f, -108.7f, 0, 108.7f, 197.4f};
  const float scales[] = {0.601f, 0.774f, 1, 0.774f, 0.601f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(items[i]->anchoredPosition().x, row[i], 0.1f) << i;
    EXPECT_NEAR(items[i]->transform()->localScale().x, scales[i], 0.002f) << i;
    EXPECT_TRUE(items[i]->gameObject()->activeSelf()) << i;
  }

  // Item 1 now sits at -154.9, so item 0 would be centred near -237.5. With a scaled width of 60
  // it ends at -207.5, past the row's edge at -200, and is switched off.
  view->JumpToPosition(2.5f);
  EXPECT_FALSE(items[0]->gameObject()->activeSelf());
  EXPECT_NEAR(items[3]->anchoredPosition().x, 56.2f, 0.1f);
  EXPECT_NEAR(items[4]->transform()->localScale().y, 0.652f, 0.002f);
  // Culling only deactivates an item, so it shows again as soon as it is back in reach.
  view->JumpTo(2);
  EXPECT_TRUE(items[0]->gameObject()->activeSelf());

  // Vertically, later items go down.
  view->axis = CarouselScrollAxis::Vertical;
  // The long side has to turn with the axis. The viewport is then 400 again and the distances
  // match the horizontal row, with the sign flipped.
  RectTransform::Ensure(root)->SetSizeDelta({120, 400});
  view->JumpTo(2);
  EXPECT_NEAR(items[3]->anchoredPosition().y, -108.7f, 0.1f);
  EXPECT_NEAR(items[3]->anchoredPosition().x, 0, 1e-4f);
}

TEST_F(CarouselScrollViewTest, ItemsAreCentredAndTheirHooksHearWhereTheySit) {
  Build(3);
  items[1]->SetAnchorMin({0, 0});
  items[1]->SetAnchorMax({1, 1});
  items[1]->SetSizeDelta({-300, 0});  // 100 wide inside the 400 x 120 row
  auto* probe = items[2]->gameObject()->AddComponent<Probe>();
  view->JumpTo(1);
  // Moving both anchors to one point makes the size delta the size itself. The delta therefore has
  // to change from (-300, 0) to (100, 120) for the rectangle to keep its size.
  EXPECT_EQ(items[1]->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(items[1]->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(items[1]->rect().size(), Vector2(100, 120));
  // No frame has run yet, so the one call comes from the jump. Item 2 is one item past the focus,
  // hence distance 1 and a curve position beyond the middle.
  EXPECT_EQ(probe->calls, 1);
  EXPECT_FLOAT_EQ(probe->lastDistance, 1);
  EXPECT_GT(probe->lastCurve, 0.5f);
}

TEST_F(CarouselScrollViewTest, DragPastTheFirstItemStretchesLessThanTheLimitAndSpringsBack) {
  Build(5);
  harness.Step();
  // The pointer travels 400 px, more than three items' worth, yet the position must stay short of
  // maxOverscroll.
  Drag(400.0f / 20, 20, false);
  EXPECT_EQ(view->State(), State::Dragging);
  EXPECT_LT(view->ScrollPosition(), -0.3f);
  EXPECT_GT(view->ScrollPosition(), -view->maxOverscroll);

  // Released where the drag ended, so the release adds no travel.
  events->PointerUp(At(400));
  ASSERT_EQ(view->State(), State::Settling);
  // Copies are taken before the step because SmoothDamp changes the velocity it is given; the
  // prediction must not disturb the view.
  float position = view->ScrollPosition(), velocity = view->Velocity();
  const float expected = engine::Mathf::SmoothDamp(position, 0, velocity, view->elasticity,
                                                   std::numeric_limits<float>::infinity(), harness.delta());
  harness.Step();
  EXPECT_NEAR(view->ScrollPosition(), expected, 1e-5f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(view->ScrollPosition(), 0);
}

TEST_F(CarouselScrollViewTest, RubberBandApproachesTheLimitWithoutReachingIt) {
  // An overshoot of 1 with a limit of 1 yields 1 - 1 / 1.55, about 0.355, with the sign kept. A
  // limit of 0 allows no stretch at all.
  EXPECT_FLOAT_EQ(CarouselScrollView::RubberDelta(-1, 1), -(1 - 1 / 1.55f));
  EXPECT_LT(CarouselScrollView::RubberDelta(1000, 1), 1);
  EXPECT_GT(CarouselScrollView::RubberDelta(1000, 1), 0.99f);
  EXPECT_EQ(CarouselScrollView::RubberDelta(5, 0), 0);
}

TEST_F(CarouselScrollViewTest, FlickComesToRestNearItsProjectionOrWithinTheFlickLimit) {
  const struct {
    int maxItemsPerFlick;
    int travel;  // whole items from the release, -1: the projection decides
  } cases[] = {{0, -1}, {1, 1}, {2, 2}};
  for (const auto& c : cases) {
    // Each case starts on a fresh view. The list is cleared because Build appends to it, and the
    // step lets the destroyed items and view go before new ones are added.
    items.clear();
    for (engine::Transform* child : root->transform()->children()) GameObject::Destroy(child->gameObject());
    if (view) GameObject::Destroy(view);
    harness.Step();
    // Forty items keep the end out of play: the drag covers at most 800 / 120, about 6.7 items,
    // and the flick about 5 more.
    Build(40, true)->maxItemsPerFlick = c.maxItemsPerFlick;
    harness.Step();
    // 20 px a frame at 60 fps over a 120 px pitch: 10 items a second.
    Drag(-20, 40);
    const float released = view->ScrollPosition();
    const float velocity = view->Velocity();
    EXPECT_NEAR(velocity, 10, 0.1f);
    ASSERT_TRUE(Settle()) << c.maxItemsPerFlick;
    const float rest = view->ScrollPosition();
    EXPECT_EQ(rest, std::nearbyint(rest));
    // Speed that falls to 0.135 of itself each second travels v / -ln(0.135), here 10 / 2.0, about
    // 5 items. The tolerance covers half an item of rounding to a whole one. The constant must
    // match the view's default decelerationRate, which this test leaves alone.
    if (c.travel < 0) EXPECT_NEAR(rest, released + velocity / -std::log(0.135f), 0.6f);
    else EXPECT_EQ(rest, std::nearbyint(released) + static_cast<float>(c.travel)) << c.maxItemsPerFlick;
  }
}

TEST_F(CarouselScrollViewTest, DecelerationRateOutsideZeroToOneIsClampedWithOneWarning) {
  // Unclamped, these rates break the projection: ln(1) is 0 and would be divided by, 1.5 would
  // gain speed, ln(0) is infinite and a negative rate has no real logarithm.
  const float rates[] = {1, 1.5f, 0, -0.2f};
  for (float rate : rates) {
    log().Clear();
    items.clear();
    for (engine::Transform* child : root->transform()->children()) GameObject::Destroy(child->gameObject());
    if (view) GameObject::Destroy(view);
    harness.Step();
    Build(12, true)->decelerationRate = rate;
    harness.Step();
    Drag(-20, 10);
    // A rate close to 1 loses speed slowly, so this allows far more frames than the default.
    ASSERT_TRUE(Settle(20000)) << rate;
    const float rest = view->ScrollPosition();
    EXPECT_TRUE(std::isfinite(rest)) << rate;
    EXPECT_EQ(rest, std::nearbyint(rest)) << rate;
    int warnings = 0;
    // Only warnings that name the setting count, and the log was cleared for this rate. One entry
    // after many frames shows the warning isn't repeated.
    for (const auto& entry : log().Entries())
      if (entry.type == engine::LogType::Warning && entry.message.find("decelerationRate") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << rate;
  }
}

TEST_F(CarouselScrollViewTest, WheelStepsEveryOtherNotchAndFromTheSettleTarget) {
  Build(5)->normalizedScroll = 0.5f;
  harness.Step();
  auto notch = [this](float y) { events->Scroll(At(0), {0, y}); };
  // The first notch moves nothing; the second completes a step. Positive y goes to earlier items,
  // here from 2 to 1.
  notch(1);
  EXPECT_EQ(view->State(), State::Idle);
  notch(1);
  ASSERT_EQ(view->State(), State::Settling);
  harness.Step();
  // Two notches down during the settle step on from item 1, not from where it is now.
  notch(-1);
  notch(-1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(view->ScrollPosition(), 2);
  // Twelve notches make six steps, but from item 2 the target stops at the last item, 4.
  for (int i = 0; i < 12; ++i) notch(-1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(view->ScrollPosition(), 4);
}

TEST_F(CarouselScrollViewTest, FocusFollowsTheMotionAndSelectionOnlyTheRest) {
  Build(5);
  std::vector<int> focused, selected, bound;
  // The handlers go on before the first step, because that step already reports item 0 as focused
  // and selected.
  view->FocusedChanged.AddHandler([&](int index, RectTransform*) { focused.push_back(index); });
  view->SelectionChanged.AddHandler([&](int index, RectTransform* item) {
    selected.push_back(index);
    EXPECT_EQ(item, items[static_cast<size_t>(index)]);
  });
  view->onSelectionChanged.AddHandler([&](int index) { bound.push_back(index); });
  harness.Step();
  // Index 99 is clamped to the last item, 4. The items passed on the way are reported as focus but
  // not as selection.
  view->SnapTo(99, true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(view->ScrollPosition(), 4);
  EXPECT_EQ(focused, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(selected, (std::vector<int>{0, 4}));
  EXPECT_EQ(bound, selected);
  EXPECT_EQ(view->SelectedItem(), items[4]);
}

TEST_F(CarouselScrollViewTest, TapSnapsToTheItemUnderThePointer) {
  Build(5)->normalizedScroll = 0.5f;
  harness.Step();
  // Item 4 is centred at 197.4 and about 60 wide, so it covers 167 to 227; 190 hits it while still
  // inside the row.
  events->Tap(At(190));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(view->SelectedIndex(), 4);
  view->clickToSelect = false;
  // With item 4 in focus, item 2 lies under -180, so a tap that still selected would start a
  // motion.
  events->Tap(At(-180));
  EXPECT_FALSE(view->IsMoving());
}

TEST_F(CarouselScrollViewTest, NoItemsAnswerNothingAndDestroyedItemsAreDropped) {
  Build(0);
  harness.Step();
  EXPECT_EQ(view->ItemCount(), 0);
  EXPECT_EQ(view->FocusedIndex(), -1);
  EXPECT_EQ(view->GetItem(0), nullptr);
  EXPECT_EQ(view->NormalizedScroll(), 0);
  view->SnapTo(3, true);
  EXPECT_FALSE(view->IsMoving());

  for (int i = 0; i < 3; ++i) items.push_back(Item("Late " + std::to_string(i), root));
  // Items parented after the view was set up are picked up by a rebuild.
  view->Rebuild();
  harness.Step();  // the start position from the settings lands with the first items
  view->JumpTo(2);
  // The item in focus is destroyed, so the focus has to fall back from 2 to the new last index, 1.
  GameObject::Destroy(items[2]->gameObject());
  harness.Step();
  EXPECT_EQ(view->ItemCount(), 2);
  EXPECT_EQ(view->FocusedIndex(), 1);
  EXPECT_EQ(view->IndexOf(items[0]), 0);
  EXPECT_EQ(view->IndexOf(nullptr), -1);
}

TEST_F(CarouselScrollViewTest, SetItemsAdoptsTheGivenRectanglesInOrder) {
  Build(0);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  RectTransform* a = Item("A", elsewhere);
  RectTransform* b = Item("B", elsewhere);
  int selections = 0;
  view->SelectionChanged.AddHandler([&](int, RectTransform*) { ++selections; });
  // The null entry is skipped before indices are given: b becomes 0 and a becomes 1, so the start
  // index 1 means a.
  view->SetItems({b, nullptr, a}, 1);
  EXPECT_EQ(a->transform()->parent(), root->transform());
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(view->IndexOf(a), 1);
  EXPECT_EQ(view->SelectedItem(), a);
  EXPECT_EQ(selections, 1);
  // The start position from the settings is not applied over it.
  harness.Step();
  EXPECT_EQ(view->ScrollPosition(), 1);
}

class CarouselNavigationTest : public CarouselScrollViewTest {};

TEST_F(CarouselNavigationTest, StepsAlongItsAxisAndLetsTheFocusLeaveAtTheEnds) {
  Build(5);
  auto* navigation = root->AddComponent<CarouselNavigation>();
  GameObject* next = GameObject::Create("Next");
  next->transform()->SetParent(root->transform()->parent());
  auto* button = next->AddComponent<engine::Button>();
  // Only right and up lead to the button. Right from the last item and the off-axis up leave the
  // carousel, while left from the first item has no link and stays.
  engine::Navigation links;
  links.mode = engine::Navigation::Mode::Explicit;
  links.selectOnRight = button;
  links.selectOnUp = button;
  navigation->SetNavigation(links);
  harness.Step();

  const struct {
    float from;
    MoveDirection move;
    bool stays;
    float to;
  } cases[] = {{2, MoveDirection::Right, true, 3}, {2, MoveDirection::Left, true, 1}, {0, MoveDirection::Left, true, 0},
               {4, MoveDirection::Right, false, 4}, {2, MoveDirection::Up, false, 2}};
  for (const auto& c : cases) {
    // Position and selection are set anew for each case, since the one before may have moved the
    // focus to the button.
    view->JumpToPosition(c.from);
    events->SetSelectedGameObject(root);
    events->Move(c.move);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(events->currentSelectedGameObject() == root, c.stays) << c.from << " " << static_cast<int>(c.move);
    EXPECT_EQ(view->ScrollPosition(), c.to) << c.from << " " << static_cast<int>(c.move);
  }
  // Later items lie further down in a vertical row, so down is +1; off the axis the step is 0 and
  // the move goes to the links.
  EXPECT_EQ(CarouselNavigation::StepFor(MoveDirection::Down, CarouselScrollAxis::Vertical), 1);
  EXPECT_EQ(CarouselNavigation::StepFor(MoveDirection::Down, CarouselScrollAxis::Horizontal), 0);
}

TEST_F(CarouselNavigationTest, SubmitInvokesItsEventThenClicksTheSelectedItem) {
  Build(3);
  auto* navigation = root->AddComponent<CarouselNavigation>();
  std::vector<std::string> heard;
  navigation->onSubmit.AddHandler([&] { heard.push_back("submit"); });
  // Each handler captures i by value, because it runs after the loop has ended.
  for (int i = 0; i < 3; ++i)
    items[i]->gameObject()->AddComponent<engine::Button>()->onClick.AddHandler([&heard, i] {
      heard.push_back("item " + std::to_string(i));
    });
  view->JumpTo(2);
  events->SetSelectedGameObject(root);
  events->Submit();
  // The navigation's own event comes first, and only the selected item is clicked.
  EXPECT_EQ(heard, (std::vector<std::string>{"submit", "item 2"}));
}

}  // namespace
