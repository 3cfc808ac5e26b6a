/*
 * Exercises the popup queue, its buttons, its reward line and the awaited answer. Popup::AddPop
 * hands data to the popup in the scene, which shows one entry at a time; Press clicks a button
 * through the event handlers, and the next entry takes its place. For a waiting caller, Confirm
 * awaits AskForAnswer, whose completion source is finished by a press or cancelled by a close.
 * Showing and answering need no frame, but replaced buttons remain children until one has run,
 * which Buttons allows for.
 */
#include "ui/Popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/PopupTestSupport.h"

using namespace PopupSystem;
using engine::GameObject;

namespace {

class PopupTest : public test::EngineTest {
 protected:
  Popup* MakePopup() { return test::MakePopup(); }

  // Skips buttons that are pending destruction, as they stay in the child list until the frame
  // ends. Just after a one-button popup gives way to a two-button one, the content can hold three
  // children while this returns two.
  std::vector<PopupButton*> Buttons(Popup* p) {
    std::vector<PopupButton*> live;
    for (engine::Transform* child : p->_buttonsContent->children())
      if (!child->gameObject()->IsDestroyPending()) live.push_back(child->gameObject()->GetComponent<PopupButton>());
    return live;
  }

  // Clicks a button the way a finger does: the button object gets the pointer click.
  void Press(Popup* p, size_t index) {
    auto buttons = Buttons(p);
    // A fatal assertion leaves only this helper, not the calling test, so the test carries on
    // without the click.
    ASSERT_LT(index, buttons.size());
    engine::PointerEventData click(nullptr);
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        buttons[index]->gameObject(), [&](engine::IPointerClickHandler& h) { h.OnPointerClick(click); });
  }

  // Each handler keeps its own copy of the label but only a raw pointer to the log, so the log
  // must outlive the clicks. Without a log the buttons get an empty action.
  static PopupData Data(std::string title, std::vector<std::string> labels, std::vector<std::string>* log = nullptr) {
    std::vector<PopupButtonData> buttons;
    for (auto& l : labels)
      buttons.emplace_back(l, log ? std::function<void()>([log, l] { log->push_back("click " + l); }) : nullptr);
    return PopupData(std::move(title), "text", std::move(buttons));
  }
};

// The source is set and its task taken before AddPop, because with no popup in the scene AddPop
// cancels the wait during the call. The data is shared, so the popup completes the same source
// that the caller can inspect, and the by-value parameter keeps it alive while the coroutine is
// suspended.
engine::AsyncTask<int> AskForAnswer(std::shared_ptr<PopupData> data) {
  data->CompletionSource = engine::TaskCompletionSource<int>();
  auto answer = data->CompletionSource->Task();
  Popup::AddPop(data);
  int index = co_await answer;
  co_return index;
}

// Turns the outcomes into text: index 1 buys, another index declines, and a cancelled wait arrives
// as an exception out of co_await. The coroutine runs up to its first wait as soon as it is
// called, so the popup is already open when the task is returned.
engine::AsyncTask<std::string> Confirm(std::shared_ptr<PopupData> data) {
  try {
    int index = co_await AskForAnswer(std::move(data));
    co_return index == 1 ? "bought" : "declined";
  } catch (const engine::OperationCanceledException&) {
    co_return "cancelled";
  }
}

}  // namespace

TEST_F(PopupTest, PopupsShowOneAtATimeInTheOrderAdded) {
  Popup* p = MakePopup();
  Popup::AddPop(Data("first", {"OK"}));
  Popup::AddPop(Data("second", {"No", "Yes"}));
  Popup::AddPop(Data("third", {"OK"}));
  EXPECT_TRUE(p->_canvas->activeSelf());
  EXPECT_EQ(p->_title->text(), "first");
  // The shown popup is not counted: three were added and two wait.
  EXPECT_EQ(p->queuedCount(), 2u);
  ASSERT_EQ(Buttons(p).size(), 1u);
  EXPECT_EQ(Buttons(p)[0]->_title->text(), "OK");

  Press(p, 0);
  EXPECT_EQ(p->_title->text(), "second") << "the next shows at once";
  auto buttons = Buttons(p);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->_title->text(), "No");
  EXPECT_EQ(buttons[1]->_title->text(), "Yes");
  harness.Step();
  EXPECT_EQ(p->_buttonsContent->childCount(), 2) << "old buttons are gone after the frame";

  Press(p, 1);
  EXPECT_EQ(p->_title->text(), "third");
  Press(p, 0);
  EXPECT_EQ(p->currentPopup(), nullptr);
  EXPECT_FALSE(p->_canvas->activeSelf());
}

TEST_F(PopupTest, AnAwaitingCallerGetsThePressedIndexBeforeTheButtonsOwnAction) {
  Popup* p = MakePopup();
  std::vector<std::string> log;
  auto data = std::make_shared<PopupData>(Data("?", {"No", "Yes"}, &log));
  // Replaced before the popup opens. The handler notes whether a popup is still current, so the
  // logged text shows that closing comes before the button's own action.
  data->buttons[1].onClick = [&] {
    log.push_back("click Yes, popup " + std::string(p->currentPopup() ? "open" : "closed"));
  };
  auto answer = Confirm(data);
  EXPECT_FALSE(answer.IsCompleted());
  Press(p, 1);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.GetResult(), "bought");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "click Yes, popup closed");
}

TEST_F(PopupTest, ClosingWithoutAButtonCancelsTheWaitAndACompletedAnswerStays) {
  Popup* p = MakePopup();
  auto first = std::make_shared<PopupData>(Data("?", {"No", "Yes"}));
  auto closed = Confirm(first);
  p->Close();
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_EQ(closed.GetResult(), "cancelled");

  auto second = std::make_shared<PopupData>(Data("?", {"No", "Yes"}));
  auto answered = AskForAnswer(second);
  // Saved before the press, because the stale click needs a pointer to the button that was not
  // pressed. No frame runs in between, so that object has not been removed yet.
  auto buttons = Buttons(p);
  ASSERT_EQ(buttons.size(), 2u);
  Press(p, 0);
  EXPECT_EQ(answered.GetResult(), 0);
  // A stale press of the other button cannot complete the answer again.
  engine::PointerEventData click(nullptr);
  buttons[1]->_button->OnPointerClick(click);
  EXPECT_EQ(second->CompletionSource->Status(), engine::TaskStatus::Succeeded);
}

TEST_F(PopupTest, AddPopWithoutAPopupLogsAndCancelsTheWait) {
  auto data = std::make_shared<PopupData>(Data("?", {"No", "Yes"}));
  // With no popup to show the question, the wait ends inside this call, so the result is there
  // without a press or a frame.
  auto answer = Confirm(data);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.GetResult(), "cancelled");
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "No popup in the scene"));
}

TEST_F(PopupTest, RewardLineTakesTheBodysPlaceOrSitsBelowItAndTheLayoutComesBack) {
  Popup* p = MakePopup();
  auto* body = p->_description->rectTransform();
  auto* line = p->reward->rectTransform();

  // An empty body gives its anchors and offsets to the reward line. The same Popup is reused for
  // the two cases that follow, so a layout left over from this one would show there.
  PopupData onlyReward("Reward", "", {PopupButtonData("Claim")});
  onlyReward.reward = "+$500";
  Popup::AddPop(onlyReward);
  EXPECT_TRUE(p->reward->gameObject()->activeSelf());
  EXPECT_EQ(p->reward->text(), "+$500");
  EXPECT_EQ(line->anchorMin(), body->anchorMin());
  EXPECT_EQ(line->anchorMax(), body->anchorMax());
  EXPECT_EQ(line->offsetMin(), engine::Vector2(20, 40));
  EXPECT_EQ(line->offsetMax(), body->offsetMax());
  p->Close();

  PopupData both("Reward", "Follow us", {PopupButtonData("No"), PopupButtonData("Open")});
  both.reward = "+$100";
  Popup::AddPop(both);
  EXPECT_EQ(line->anchorMax(), engine::Vector2(1, 0)) << "the reward line is back in its place";
  EXPECT_EQ(line->offsetMax(), engine::Vector2(-20, 80));
  // The body's lower edge rises from 40 to 80, level with the top of the reward line; the plain
  // popup at the end expects 40 again.
  EXPECT_EQ(body->offsetMin(), engine::Vector2(20, 80)) << "the body ends above the reward line";
  p->Close();

  Popup::AddPop(PopupData("Plain", "text", {PopupButtonData("OK")}));
  EXPECT_FALSE(p->reward->gameObject()->activeSelf());
  EXPECT_EQ(body->offsetMin(), engine::Vector2(20, 40));
}
