/*
 * Shows the results after the player dies and reports the run. The death event starts
 * DisplayResults, which waits, writes the figures, starts the counting labels, reports to the
 * daily tasks and analytics, and finally raises OnPresent. DoubleTheReward can later pay the run's
 * earnings once more. totalMoneyAmount links these steps: WriteFigures sets it, the task report
 * reads it and the doubling adds to it.
 */
#include "race/LN_UIGameOverPanel.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Saturating.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "progression/DailyTaskManager.h"
#include "progression/Tally.h"
#include "account/DistanceProgress.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_RaceStats.h"
#include "race/RaceAnalytics.h"
#include "traffic/LN_TrafficPooling.h"

using engine::PlayerPrefs;

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The leading "$ " keeps a counting label from reading the text as a number, so these amounts
// appear at once.
std::string Money(int amount) { return "$ " + engine::Format("{0:F0}", amount); }

bool Online() { return engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1; }

}  // namespace

void LN_UIGameOverPanel::OnEnable() { LN_GamePlayHandler::OnPlayerDied.Add(this, &LN_UIGameOverPanel::PlayerDied); }
void LN_UIGameOverPanel::OnDisable() {
  LN_GamePlayHandler::OnPlayerDied.Remove(this, &LN_UIGameOverPanel::PlayerDied);
}

void LN_UIGameOverPanel::PlayerDied(LN_PlayerHandler* player, const std::array<int, 4>& earned) {
  // Once the reward has been doubled, a further death event no longer rewrites the panel.
  if (!doubled) StartCoroutine(DisplayResults(player, earned));
}

// `earned` is taken by value because the routine outlives the event call that supplied the array.
engine::Routine LN_UIGameOverPanel::DisplayResults(LN_PlayerHandler* player, std::array<int, 4> earned) {
  // A Ref instead of the raw pointer, so that a player destroyed during the wait is noticed and
  // the routine ends.
  engine::Ref<LN_PlayerHandler> run(player);
  // Real time: the results come up while a paused race creeps at a reduced time scale.
  co_yield engine::WaitForSecondsRealtime(1.5f);
  if (!run) co_return;
  bool inMiles = PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0) == 1;
  SetText(overspeedText, (inMiles ? keepAboveMph : keepAboveKmh).GetLocalizedString());
  if (content) content->SetActive(true);
  WriteFigures(*run, earned, inMiles);
  // The counting labels take the numbers just written and count up to them.
  gameObject()->BroadcastMessage("GetNumber", {}, engine::SendMessageOptions::DontRequireReceiver);
  // Restart is offered offline only.
  if (restartButton) restartButton->SetActive(!Online());
  // Has to follow WriteFigures, which computes the money reported here.
  ReportToDailyTasks(run->distance, true);
  ReportRaceEnd(*run);
  co_yield engine::WaitForSecondsRealtime(2);
  OnPresent.Raise();
}

void LN_UIGameOverPanel::WriteFigures(const LN_PlayerHandler& run, const std::array<int, 4>& earned, bool inMiles) {
  // Rounded down first, because the format alone would show 99.9 as 100.
  SetText(totalScore, engine::Format("{0:F0}", std::floor(run.score)));
  // The run is kept in kilometres; 10 km shows as 6.21 miles.
  float shown = inMiles ? run.distance * 0.621371f : run.distance;
  SetText(totalDistance,
          engine::Format("{0:F2}", shown) + (inMiles ? miles : km).GetLocalizedString() + " =");
  SetText(totalNearMiss, engine::Format("{0:F0}", run.nearMisses) + " =");
  SetText(totalOverspeed, engine::Format("{0:F1}", run.highSpeedTotal) + seconds.GetLocalizedString() + " =");
  SetText(totalOppositeDirection, engine::Format("{0:F1}", run.opposideDirectionTotal));
  SetText(totalDistanceMoney, Money(earned[0]));
  SetText(totalNearMissMoney, Money(earned[1]));
  SetText(totalOverspeedMoney, Money(earned[2]));
  SetText(totalOppositeDirectionMoney, Money(earned[3]));
  // Rebuilt from zero, so writing the figures again doesn't add the money twice.
  totalMoneyAmount = 0;
  // Stops at the integer limit instead of wrapping to a negative sum.
  for (int amount : earned) totalMoneyAmount = engine::SaturatingAdd(totalMoneyAmount, amount);
  // Plain digits, so that a counting label can read the number.
  SetText(totalMoney, engine::Format("{0}", totalMoneyAmount));
}

void LN_UIGameOverPanel::ReportToDailyTasks(float km, bool withDistance) const {
  LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
  DailyTaskManager* tasks = DailyTaskManager::Instance();
  // Nothing is reported without a traffic pool or task manager, or when the pool's car count isn't
  // allowed to make progress.
  if (!pool || !tasks || !DailyTaskManager::AllowedProgress(pool->carCount)) return;
  if (withDistance) tasks->ReportDistanceDriven(km, engine::SceneManager::GetActiveScene().name());
  tasks->ReportMoneyCollected(static_cast<float>(totalMoneyAmount), {});
}

void LN_UIGameOverPanel::ReportRaceEnd(const LN_PlayerHandler& run) const {
  RaceEndInfo info;
  info.car =
      LN_GamePlayHandler::CatalogueCarName(PlayerPrefs::GetInt(LN_GamePlayHandler::SelectedPlayerCarIndexKey, 0));
  info.map = engine::SceneManager::GetActiveScene().name();
  info.distance = run.distance;
  info.nearMiss = run.nearMisses;
  info.secondsOverSpeed = run.highSpeedTotal;
  // Measured in real time, so pauses count towards the duration.
  info.duration = engine::Time::realtimeSinceStartup() - LN_GamePlayHandler::RaceStartTime();
  if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) info.mode = std::string(LN_GamePlayHandler::ModeName(race->mode));
  FillRunStats(info);
  std::string json = engine::JsonUtility::ToJson(info);
  engine::Debug::Log("[Race End] " + json);
  // The log line above is written either way; the events go out only when this setting is 1.
  if (PlayerPrefs::GetInt(Tally::EnabledKey, 0) != 1) return;
  engine::services::AnalyticsService::ReportEvent("Race End", json);
  // Defaults to 1, so the first reported race also sends "First Race End". The flag is cleared
  // only here, so races with reporting switched off don't use it up.
  if (PlayerPrefs::GetInt("IsFirstRaceEnd", 1) == 1) {
    engine::services::AnalyticsService::ReportEvent("First Race End", json);
    PlayerPrefs::SetInt("IsFirstRaceEnd", 0);
  }
}

engine::AsyncTask<void> LN_UIGameOverPanel::DoubleTheReward() {
  if (doubled || doubling_) co_return;
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  // The run is looked up through the active vehicle, as the panel keeps no reference to it after
  // DisplayResults.
  LN_PlayerHandler* run = registry && registry->activePlayerVehicle
                              ? registry->activePlayerVehicle->GetComponent<LN_PlayerHandler>()
                              : nullptr;
  if (!run) co_return;
  // Set before the payment: a second press (or an ad reward on top of a press) must not pay again.
  doubling_ = true;
  // The panel can be destroyed while the payment is awaited; after that, no member may be touched.
  engine::Ref<LN_UIGameOverPanel> self(this);
  co_await run->AddEarnedCurrency(1);
  if (!self) co_return;
  // Comes before the total is doubled, so the tasks receive only the second payment: 500 earned is
  // reported as 500 and 500, and the label ends at 1000. The distance is left out because it was
  // already reported with the results.
  ReportToDailyTasks(0, false);
  doubled = true;
  if (doubleRewardButton) doubleRewardButton->SetActive(false);
  totalMoneyAmount = engine::SaturatingAdd(totalMoneyAmount, totalMoneyAmount);
  if (totalMoney) {
    totalMoney->SetText("$ " + engine::Format("{0}", totalMoneyAmount));
    totalMoney->SetColor(doubledColor);
  }
}
