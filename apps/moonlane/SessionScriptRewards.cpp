// The session's steps that pay the player: the menu's rewarded offer, the results panel's doubling
// through its rewarded ad, and the daily tasks panel's claim.
#include "SessionScript.h"

#include <cstdio>

#include "HeadlessPlayer.h"
#include "MenuState.h"
#include "RaceInterface.h"
#include "ResultsReport.h"
#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/RewardedAdSource.h"
#include "engine/text/LogText.h"
#include "progression/DailyTask.h"
#include "progression/DailyTasksUIManager.h"
#include "progression/MoneyButton.h"
#include "progression/MoneyManager.h"
#include "progression/RewardedAd.h"
#include "progression/TaskUIItem.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UIGameOverPanel.h"

namespace {

// Frames a completed ad's reward may take to reach the account and the panel.
constexpr int kRewardPatienceFrames = 120;

// The results panel's rewarded ad: the placement whose reward doubles the run's money.
engine::services::RewardedAdSource* DoubleRewardAd() {
  // The first placement with the matching name decides the result. Null means no placement matched
  // or that one carries no source, and DoubleReward turns it into a failed step.
  for (AdWrappers::RewardedAd* ad : engine::FindObjectsOfType<AdWrappers::RewardedAd>())
    if (ad->placeName == DoubleRewardPlace)
      return ad->gameObject()->GetComponent<engine::services::RewardedAdSource>();
  return nullptr;
}

// Wording for the printed reports only. No word counts as "complete", matching what DoubleReward
// does with an empty step text.
const char* AdEnded(const std::string& word) {
  return word.empty() || word == "complete" ? "watched to the end" : word == "skip" ? "skipped" : "failed to show";
}

// Reads as 0 while there is no PlayerManager, so reports can print a figure at any time.
int Balance() { return PlayerManager::Instance() ? PlayerManager::Instance()->Money() : 0; }

}  // namespace

// Turns a step's word into the outcome planted on the ad source before the button is pressed. Any
// other word, the empty one included, gives nullopt, so callers must settle on one of the three
// words before dereferencing the result.
std::optional<engine::services::AdOutcome> SessionScript::AdEnding(std::string_view word) {
  engine::services::AdOutcome outcome;
  // The player watches for a second: the stand-in's ads need no longer.
  outcome.watchSeconds = 1;
  // A completed ad changes nothing but the watch time and so rests on AdOutcome's defaults; the
  // two branches below are the departures from them.
  if (word == "complete") return outcome;
  if (word == "skip") {
    outcome.rewarded = false;
    return outcome;
  }
  if (word == "fail") {
    outcome.kind = engine::services::AdOutcome::Kind::FailToShow;
    outcome.error = "No ad to show";
    return outcome;
  }
  return std::nullopt;
}

// Needs ad_ set, and adShows_ taken before the press: an unchanged count means the ad has not come
// up yet. Each call after the close adds one to adSettle_, so the third such call is the first to
// return true.
bool SessionScript::AdIsOver() {
  if (ad_->presentCount() == adShows_ || ad_->isShowing()) return false;
  // The reward lands with the close; a few frames let the balance follow.
  return ++adSettle_ >= 3;
}

// Works in two phases split by pressed_. The first plants the outcome and presses the offer, the
// second waits for the ad to close and prints the balances. False means call again next frame;
// true means done or failed.
bool SessionScript::WatchAd(const Step& step) {
  using engine::services::RewardedAdSource;
  if (!pressed_) {
    if (!MenuState::InMenu()) return false;
    auto* offer = engine::FindObjectOfType<AdWrappers::MoneyButton>();
    AdWrappers::MoneyManager* money = AdWrappers::MoneyManager::Instance();
    RewardedAdSource* ad = money && money->rewardedAd ? money->rewardedAd->gameObject()->GetComponent<RewardedAdSource>() : nullptr;
    // The press below looks for the offer by name under its parent, so an offer without a parent
    // counts as no ad.
    engine::Transform* screen = offer ? offer->transform()->parent() : nullptr;
    if (!ad || !screen) {
      Fail(step, "the menu offers no ad");
      return true;
    }
    // The outcome, the show count and the old balance all have to be in place before the press,
    // which may start the ad. A count taken afterwards could already include this show, and
    // AdIsOver would then wait without end.
    ad->outcome = *AdEnding(step.text);
    ad_ = ad;
    adShows_ = ad->presentCount();
    adSettle_ = 0;
    balanceBefore_ = Balance();
    // Set before the press, because the press is what brings up the choice to confirm. The text
    // comes from the offer itself, so it follows the selected language.
    player_.ConfirmNextChoiceWith(offer->yes.GetLocalizedString());
    pressed_ = HeadlessPlayer::Press(screen->gameObject(), offer->gameObject()->name());
    if (!pressed_) Fail(step, "the menu's ad offer cannot be pressed");
    // A press that worked returns false, as the ad is still to be awaited; a failed one returns
    // true, as Fail has ended the session.
    return !pressed_;
  }
  // Has to precede AdIsOver, which dereferences ad_.
  if (!ad_) return true;
  if (!AdIsOver()) return false;
  std::printf("%s\n", engine::Format("Ad {0}: balance $ {1} -> $ {2}.", AdEnded(step.text), balanceBefore_, Balance()).c_str());
  // Replaces the confirmation set before the press, so that it does not outlast this step.
  player_.ConfirmNextChoiceWith("");
  ad_ = nullptr;
  return true;
}

// Follows the same two phases as WatchAd, but on the results panel. A run that did not end in a
// crash finishes the step at once without failing it.
bool SessionScript::DoubleReward(const Step& step) {
  if (!pressed_) {
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    // Only a crashed run's panel offers the doubling.
    if (!race || !race->player || !race->player->crashed) return true;
    if (!results_.presented()) return false;
    engine::services::RewardedAdSource* ad = DoubleRewardAd();
    if (!ad) {
      Fail(step, "the results panel offers no ad");
      return true;
    }
    ad->outcome = *AdEnding(step.text.empty() ? "complete" : step.text);
    ad_ = ad;
    adShows_ = ad->presentCount();
    adSettle_ = 0;
    balanceBefore_ = Balance();
    pressed_ = HeadlessPlayer::Press(results_.panel()->content.get(), "Double Reward");
    if (!pressed_) Fail(step, "the results panel's Double Reward cannot be pressed");
    return !pressed_;
  }
  if (!ad_) return true;
  if (!AdIsOver()) return false;
  LN_UIGameOverPanel* panel = results_.panel();
  const bool doubled = panel && panel->doubled;
  const bool watched = step.text.empty() || step.text == "complete";
  // AdIsOver keeps counting adSettle_ on each call, so the count doubles as the patience timer.
  // With a watched ad and no doubling, counts 3 to 119 keep waiting and 120 reports "not doubled".
  // Skipped and failed ads expect no doubling and report at count 3.
  if (watched && !doubled && adSettle_ < kRewardPatienceFrames) return false;
  std::printf("%s\n", engine::Format("Reward {0}: ad {1}, balance $ {2} -> $ {3}.", doubled ? "doubled" : "not doubled",
                                     AdEnded(step.text), balanceBefore_, Balance())
                          .c_str());
  ad_ = nullptr;
  return true;
}

// The first call opens the tasks panel and returns false, so the rows are read on a later call.
// With a task named, only that row will do; otherwise the first claimable one is taken.
bool SessionScript::ClaimTask(const Step& step) {
  auto* tasks = engine::FindObjectOfType<DailyTasksUIManager>(true);
  if (!pressed_) {
    if (!MenuState::InMenu()) return false;
    pressed_ = tasks && HeadlessPlayer::Press(engine::GameObject::Find("Main Menu Canvas"), "Tasks");
    if (!pressed_) Fail(step, "the menu's Tasks button cannot be pressed");
    return !pressed_;
  }
  if (!tasks) return true;
  // The panel laid its rows out as it opened.
  for (const auto& row : tasks->taskItems) {
    DailyTask* task = row ? row->currentTask() : nullptr;
    if (!task || (!step.text.empty() && task->definitionId != step.text)) continue;
    // A visible Claim button is the sign that a task can be claimed; rows without one are passed
    // over.
    if (!row->claimButton || !row->claimButton->gameObject()->activeInHierarchy()) continue;
    // Balance and name are both taken before the press, since claiming may change the account and
    // the row.
    const int before = Balance();
    const std::string name = engine::text::EscapeForLog(task->definitionId);
    HeadlessPlayer::Press(row->gameObject(), "Claim");
    std::printf("%s\n", engine::Format("Daily task {0} claimed: balance $ {1} -> $ {2}.", name, before, Balance()).c_str());
    HeadlessPlayer::Press(tasks->gameObject(), "Close Tasks");
    return true;
  }
  // Reached when no row qualified. The panel is closed here too, before the step fails.
  HeadlessPlayer::Press(tasks->gameObject(), "Close Tasks");
  Fail(step, step.text.empty() ? "no daily task is completed and still to claim"
                               : "the daily task \"" + step.text + "\" is not completed and still to claim");
  return true;
}
