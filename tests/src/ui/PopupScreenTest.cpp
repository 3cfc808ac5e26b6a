/*
 * Drives the game's popup with a gamepad and checks where the focus and the active navigation
 * scope go. SetUp leaves the Buy button focused; a test picks the answers with AskOnBuy, and
 * Submit then reaches Ask through the button's click handler, which adds the popup. Answers come
 * back as indices in pressed, and FocusedAnswer tells which one has the focus. A popup can be
 * opened again only while Buy is focused, so closing one must hand the focus back.
 */
#include "PopupScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "input/UiNavigationScope.h"
#include "input/UiNavigationService.h"
#include "support/EngineTest.h"
#include "support/PadPresses.h"
#include "ui/Popup.h"
#include "ui/PopupButton.h"

using engine::GameObject;
using GameInput::UiNavigationScope;
using GameInput::UiNavigationService;
using PopupSystem::Popup;
using PopupSystem::PopupButtonData;
using PopupSystem::PopupData;

namespace {

// The game's popup over a menu with one button, walked with the pad.
class PopupScreenTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pad = std::make_unique<test::PadPresses>(harness);
    popup = BuildPopup();
    GameObject* canvas = GameObject::Create("Menu Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Buy");
    go->transform()->SetParent(canvas->transform());
    engine::RectTransform::Ensure(go)->SetSizeDelta({300, 90});
    buy = go->AddComponent<engine::Button>();
    // Ask reads labels at the time of the press, so AskOnBuy can change the answers between
    // presses.
    buy->onClick.AddHandler([this] { Ask(); });
    menu = canvas->AddComponent<UiNavigationScope>();
    test::PadPresses::EnsureEventSystem();
    test::PadPresses::Wire();
    harness.Step();
    pad->Down();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without Buy in
    // focus.
    ASSERT_EQ(test::PadPresses::Focused(), go);
  }

  // The menu's button opens a popup with these buttons; each press is logged by index.
  void AskOnBuy(std::vector<std::string> asked) {
    labels = std::move(asked);
    pressed.clear();
  }
  void Ask() {
    std::vector<PopupButtonData> buttons;
    // The index is captured by value because the handlers run after the loop variable is gone.
    for (size_t i = 0; i < labels.size(); ++i) buttons.emplace_back(labels[i], [this, i] { pressed.push_back(i); });
    Popup::AddPop(PopupData("?", "text", std::move(buttons)));
  }

  static std::string FocusedAnswer() {
    GameObject* focused = test::PadPresses::Focused();
    // When the focus is not on an answer, the focused object's name is returned instead, so a
    // failed comparison shows where the focus went.
    auto* answer = focused ? focused->GetComponent<PopupSystem::PopupButton>() : nullptr;
    return answer ? answer->_title->text() : test::PadPresses::FocusedName();
  }

  std::unique_ptr<test::PadPresses> pad;
  Popup* popup = nullptr;
  engine::Button* buy = nullptr;
  UiNavigationScope* menu = nullptr;
  std::vector<std::string> labels;
  std::vector<size_t> pressed;
};

TEST_F(PopupScreenTest, AnOpenPopupTakesThePadAndHandsItBackWhenAnswered) {
  AskOnBuy({"No", "Yes"});
  pad->Submit();
  ASSERT_NE(popup->currentPopup(), nullptr);
  EXPECT_NE(UiNavigationService::Active(), menu);
  EXPECT_EQ(FocusedAnswer(), "No");

  pad->Right();
  EXPECT_EQ(FocusedAnswer(), "Yes");
  pad->Submit();
  EXPECT_EQ(popup->currentPopup(), nullptr);
  // The braces make a list with the single element 1, not a vector of size 1.
  EXPECT_EQ(pressed, std::vector<size_t>{1});
  EXPECT_EQ(UiNavigationService::Active(), menu);
  EXPECT_EQ(test::PadPresses::Focused(), buy->gameObject());
}

TEST_F(PopupScreenTest, TheButtonsStandInARowThatThePadWalksToItsEnds) {
  AskOnBuy({"Later", "Never", "Now"});
  pad->Submit();
  // Each move starts where the last one ended: Right from Now stays put at the end of the row, Up
  // has nowhere to go, and two moves Left lead back to Later.
  const std::vector<std::pair<void (test::PadPresses::*)(), std::string>> walk = {
      {&test::PadPresses::Right, "Never"}, {&test::PadPresses::Right, "Now"}, {&test::PadPresses::Right, "Now"},
      {&test::PadPresses::Up, "Now"},      {&test::PadPresses::Left, "Never"}, {&test::PadPresses::Left, "Later"}};
  for (const auto& [move, expected] : walk) {
    (pad.get()->*move)();
    EXPECT_EQ(FocusedAnswer(), expected);
  }
  EXPECT_TRUE(pressed.empty());
}

TEST_F(PopupScreenTest, CancelGivesTheFirstAnswer) {
  const struct {
    std::vector<std::string> labels;
  } cases[] = {{{"No", "Yes"}}, {{"OK"}}};
  // The second round submits on Buy without a new SetUp, so it relies on the first round having
  // returned the focus.
  for (const auto& c : cases) {
    AskOnBuy(c.labels);
    pad->Submit();
    ASSERT_NE(popup->currentPopup(), nullptr) << c.labels.front();
    pad->Cancel();
    EXPECT_EQ(popup->currentPopup(), nullptr) << c.labels.front();
    EXPECT_EQ(pressed, std::vector<size_t>{0}) << c.labels.front();
    EXPECT_EQ(test::PadPresses::Focused(), buy->gameObject());
  }
}

}  // namespace
