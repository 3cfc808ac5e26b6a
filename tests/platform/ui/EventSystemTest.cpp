/*
 * Drives an EventSystem with synthetic taps, drags, wheel turns, direction moves and submits, and
 * checks which widget reacts, what it reports and what ends up selected. The fixture's canvas has
 * scale 1, so canvas units are pixels and a screen point can be compared directly with the numbers
 * given to Place. Pointer input finds its widget by position and stacking, while Move and Submit
 * act on the current selection, so something has to be selected before them.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A 1920 x 1080 screen with one canvas at scale 1 and an event system.
class EventSystemTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    es = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }

  // An element of the given size whose centre is at a screen point.
  template <class T>
  T* Place(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // Without a parent the element goes under the fixture's canvas; passing false keeps its local
    // values instead of its world position.
    go->transform()->SetParent(parent ? parent->transform() : canvas->transform(), false);
    RectTransform* rt = RectTransform::Ensure(go);
    // Both anchors sit on the parent's lower left corner, so the anchored position counts from the
    // screen's origin and, with the pivot left in the middle, names the element's centre.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    go->AddComponent<engine::Image>();
    // The image is added whatever T is, so when T is Image that same component is returned rather
    // than a second one added.
    if constexpr (std::is_same_v<T, engine::Image>)
      return go->GetComponent<engine::Image>();
    else
      return go->AddComponent<T>();
  }

  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(EventSystemTest, TapPressesTheTopmostButtonAndSelectsIt) {
  int below = 0, above = 0;
  auto* back = Place<engine::Button>("Back", {500, 500}, {200, 100});
  auto* front = Place<engine::Button>("Front", {550, 500}, {200, 100});
  back->onClick.AddHandler([&] { ++below; });
  front->onClick.AddHandler([&] { ++above; });

  // Back covers x 400 to 600 and Front 450 to 650. At 520 they overlap and Front, created later,
  // wins; at 420 there is just Back.
  es->Tap({520, 500});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(es->currentSelectedGameObject(), front->gameObject());
  es->Tap({420, 500});
  EXPECT_EQ(below, 1);

  // Released elsewhere: no click. Not interactable: no click. Group not blocking: the ray passes.
  es->PointerDown({420, 500});
  es->PointerUp({1500, 900});
  EXPECT_EQ(below, 1);
  back->SetInteractable(false);
  es->Tap({420, 500});
  EXPECT_EQ(below, 1);
  // Front still covers x 520 but lets the ray through, so Back takes the tap; it has to be
  // interactable again for the click to count.
  front->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  back->SetInteractable(true);
  es->Tap({520, 500});
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 1);
  es->Tap({1800, 50});
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr) << "tapping nothing clears the selection";
}

// A listener target with a member function, so that a listener can be named again by object and
// method when it is removed.
struct ClickCounter {
  int clicks = 0;
  void Clicked() { ++clicks; }
};

TEST_F(EventSystemTest, RemovingAClickListenerRemovesEveryCopyOfIt) {
  auto* button = Place<engine::Button>("Button", {500, 500}, {200, 100});
  ClickCounter counter, other;
  button->onClick.Add(&counter, &ClickCounter::Clicked);
  button->onClick.Add(&other, &ClickCounter::Clicked);
  button->onClick.Add(&counter, &ClickCounter::Clicked);
  es->Tap({500, 500});
  EXPECT_EQ(counter.clicks, 2);
  // Removal matches the object as well as the method: both entries for counter go, while other,
  // bound to the same method, stays and reaches 2 on the next tap.
  button->onClick.Remove(&counter, &ClickCounter::Clicked);
  es->Tap({500, 500});
  EXPECT_EQ(counter.clicks, 2) << "both copies went";
  EXPECT_EQ(other.clicks, 2);
}

TEST_F(EventSystemTest, AHigherSortingCanvasIsOnTop) {
  GameObject* overlay = GameObject::Create("Overlay");
  auto* top = overlay->AddComponent<engine::Canvas>();
  top->SetSortingOrder(10);
  int hits = 0;
  // One handler adds 1 and the other 100, so the sum tells which button was hit and how often.
  Place<engine::Button>("Over", {500, 500}, {100, 100}, overlay)->onClick.AddHandler([&] { ++hits; });
  Place<engine::Button>("Under", {500, 500}, {100, 100})->onClick.AddHandler([&] { hits += 100; });
  es->Tap({500, 500});
  EXPECT_EQ(hits, 1);
  top->SetEnabled(false);
  es->Tap({500, 500});
  EXPECT_EQ(hits, 101);
}

TEST_F(EventSystemTest, ACanvasWhoseRaycasterIsOffLetsTapsFallThrough) {
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  // The fixture's canvas is given no raycaster here and still takes taps; having one that is
  // switched off is what makes a canvas pass them on.
  auto* raycaster = overlay->AddComponent<engine::GraphicRaycaster>();
  int hits = 0;
  Place<engine::Button>("Over", {500, 500}, {100, 100}, overlay)->onClick.AddHandler([&] { ++hits; });
  Place<engine::Button>("Under", {500, 500}, {100, 100})->onClick.AddHandler([&] { hits += 100; });
  es->Tap({500, 500});
  EXPECT_EQ(hits, 1);
  raycaster->SetEnabled(false);
  es->Tap({500, 500});
  EXPECT_EQ(hits, 101) << "the canvas still shows, but takes no taps";
}

TEST_F(EventSystemTest, DraggingASliderSetsItsValueClampedAndWhole) {
  auto* slider = Place<engine::Slider>("Slider", {960, 540}, {400, 40});
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> seen;
  slider->onValueChanged.AddHandler([&](float v) { seen.push_back(v); });

  // The slider spans x 760 to 1160, so a press at 960 is halfway and sets 5 at once, before any
  // move.
  es->PointerDown({960, 540});
  EXPECT_FLOAT_EQ(slider->value(), 5);
  es->PointerMove({960 + 90, 540});  // 0.725 of the way: 7.25 rounds to 7
  EXPECT_FLOAT_EQ(slider->value(), 7);
  es->PointerMove({1600, 540});  // past the end
  es->PointerUp({1600, 540});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(seen, (std::vector<float>{5, 7, 10}));

  slider->SetValue(42);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->value(), 2) << "halves round to even";
  slider->SetValueWithoutNotify(4);
  // The value is 4 by now, but the silent setter reported nothing, so the last entry is still 2.
  EXPECT_EQ(seen.back(), 2);

  // Navigation along the slider's axis changes it by one step; across it, nothing is there to select.
  es->SetSelectedGameObject(slider->gameObject());
  es->Move(engine::MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetWholeNumbers(false);
  // Without whole numbers the step is still 1 here, a tenth of the range from 0 to 10.
  es->Move(engine::MoveDirection::Right);
  EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(EventSystemTest, MovesSelectTheNeighbourByExplicitLinksOrPosition) {
  auto* left = Place<engine::Button>("Left", {400, 500}, {100, 50});
  auto* right = Place<engine::Button>("Right", {700, 500}, {100, 50});
  auto* far = Place<engine::Button>("Far", {1200, 520}, {100, 50});
  auto* below = Place<engine::Button>("Below", {700, 300}, {100, 50});
  es->SetSelectedGameObject(left->gameObject());
  // Right and Far both lie to the right; Right is 300 away and Far about 800, so the nearer one is
  // taken.
  es->Move(engine::MoveDirection::Right);
  EXPECT_EQ(es->currentSelectedGameObject(), right->gameObject());
  es->Move(engine::MoveDirection::Down);
  EXPECT_EQ(es->currentSelectedGameObject(), below->gameObject());
  es->Move(engine::MoveDirection::Down);
  EXPECT_EQ(es->currentSelectedGameObject(), below->gameObject()) << "nothing below";

  engine::Navigation nav;
  nav.mode = engine::Navigation::Mode::Explicit;
  nav.selectOnUp = far;
  below->SetNavigation(nav);
  // By position Right would be the candidate straight above; the explicit link overrides that.
  es->Move(engine::MoveDirection::Up);
  EXPECT_EQ(es->currentSelectedGameObject(), far->gameObject());
  // The vector is about 0.42 long, too short to count as a direction.
  es->Move(engine::Vector2(0.3f, 0.3f));
  EXPECT_EQ(es->currentSelectedGameObject(), far->gameObject()) << "inside the dead zone";
}

TEST_F(EventSystemTest, TogglesInAGroupKeepOneOn) {
  auto* group = GameObject::Create("Group")->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    auto* t = Place<engine::Toggle>("T", {300.0f + 200 * i, 500}, {100, 100});
    t->SetGroup(group);
    t->onValueChanged.AddHandler([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  harness.Step();  // the group starts: the first toggle turns on
  EXPECT_TRUE(toggles[0]->isOn());
  es->Tap({700, 500});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  es->Tap({700, 500});
  EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
  // Turning this one on silently also turns the last toggle off silently: the log below has
  // neither 1+ nor 2-.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+", "2+"})) << "a refused switch-off reports on again";
}

TEST_F(EventSystemTest, InputFieldEditsWithinItsLimitAndReportsEndAndSubmit) {
  auto* field = Place<engine::InputField>("Field", {960, 540}, {300, 60});
  field->SetCharacterLimit(14);
  std::vector<std::string> ended, submitted;
  field->onEndEdit.AddHandler([&](const std::string& t) { ended.push_back(t); });
  field->onSubmit.AddHandler([&](const std::string& t) { submitted.push_back(t); });

  field->Type("ignored");
  EXPECT_EQ(field->text(), "") << "not editing yet";
  es->Tap({960, 540});
  EXPECT_TRUE(field->isFocused());
  // The text has 15 characters, so the limit of 14 drops the last one.
  field->Type("A fifteen chars");
  EXPECT_EQ(field->text(), "A fifteen char");
  // Submitting also ends the edit, so both handlers get the text, once each.
  es->Submit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted, std::vector<std::string>{"A fifteen char"});
  EXPECT_EQ(ended, std::vector<std::string>{"A fifteen char"});

  // The limit counts UTF-16 units and never splits a character.
  EXPECT_EQ(engine::InputField::Truncate("ab\xF0\x9F\x98\x80" "c", 3), "ab");
  // Two Cyrillic letters take four bytes but two units, so both fit; the emoji above needs a
  // surrogate pair and would have made four units.
  EXPECT_EQ(engine::InputField::Truncate("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", 2), "\xD0\x98\xD0\xB3");
  EXPECT_EQ(engine::InputField::Utf16Length("a\xF0\x9F\x98\x80"), 3);
}

TEST_F(EventSystemTest, ScrollViewDragsItsContentWithinBounds) {
  auto* view = Place<engine::ScrollRect>("View", {960, 540}, {400, 300});
  view->horizontal = false;
  view->movementType = engine::ScrollRect::MovementType::Clamped;
  GameObject* contentObject = GameObject::Create("Content");
  contentObject->transform()->SetParent(view->transform(), false);
  RectTransform* content = RectTransform::Ensure(contentObject);
  // The content hangs from the view's top edge and shares its width; 1000 tall in a 300 tall view
  // leaves 700 to scroll.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1000});
  view->SetContent(content);
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1);

  // The drag starts once the pointer passed the threshold, from where it is then.
  auto drag = [&](Vector2 from, Vector2 to) {
    // The first move of 10 spends the threshold, and the same 10 is added to the end, so the
    // content is dragged by exactly to - from.
    es->PointerDown(from);
    es->PointerMove(from + Vector2(0, 10));
    es->PointerMove(to + Vector2(0, 10));
    es->PointerUp(to + Vector2(0, 10));
  };
  drag({960, 540}, {1000, 740});
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 200)) << "vertical only";
  drag({960, 540}, {960, 1340});
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 700)) << "clamped at the end";
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0);
  es->Scroll({960, 540}, {0, 100});  // wheel up: back towards the top
  // A wheel unit moves the content by one unit: 700 - 100 = 600; the next turn would reach 900 and
  // is held at 700.
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 600));
  es->Scroll({960, 540}, {0, -300});
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 700)) << "clamped";
}
