/*
 * Switches the tasks button between its normal and reward-waiting looks, and reports when the
 * tasks are opened. The look depends on whether any active task is completed but unclaimed. The
 * report sends a general event on each call, plus a more detailed one the first time.
 */
#include "progression/TasksButton.h"

#include <algorithm>

#include "account/PlayerCars.h"
#include "account/PlayerManager.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "progression/DailyTaskManager.h"
#include "progression/Tally.h"
#include "race/LN_GamePlayHandler.h"

namespace {

/// "First Opened Tasks".
struct OpenEventInfo {
  std::string car;
  int money = 0;

  template <class V>
  void Fields(V& v) {
    v("car", car);
    v("money", money);
  }
};

}  // namespace

void TasksButton::RefreshButtonState() {
  const DailyTaskManager* manager = DailyTaskManager::Instance();
  // Without a manager nothing is waiting, so the normal look is shown.
  const bool waiting = manager && std::any_of(manager->activeTasks.begin(), manager->activeTasks.end(),
                                              [](const DailyTask& t) { return t.isCompleted && !t.isClaimed; });
  if (clearText) clearText->SetActive(!waiting);
  if (rewardTextButton) rewardTextButton->SetActive(waiting);
}

void TasksButton::ReportEventTally() {
  using engine::PlayerPrefs;
  // Unlike the other events here, a missing switch means off.
  if (PlayerPrefs::GetInt(Tally::EnabledKey, 0) == 0) return;
  Tally::SendUngated("Opened Tasks");
  // The switch is checked before this marker, so opening the tasks while events are off does not
  // use up the first-time report.
  if (PlayerPrefs::GetInt("OpenedTasksSomeday", 0) != 0) return;
  OpenEventInfo info;
  // The count check is needed because clamp requires its upper bound not to be below 0. A saved
  // index of 7 with 5 cars picks index 4; with no cars the name stays empty.
  if (auto cars = PlayerCars::Instance(); cars && cars->Count() > 0)
    info.car = cars->cars[std::clamp(PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0), 0,
                                     cars->Count() - 1)]
                   .playerCar;
  info.money = PlayerManager::Instance()->Money();
  Tally::SendUngated("First Opened Tasks", engine::JsonUtility::ToJson(info));
  // Set after the send, yet a failed send is only logged, so the first-time event is attempted
  // once either way.
  PlayerPrefs::SetInt("OpenedTasksSomeday", 1);
}
