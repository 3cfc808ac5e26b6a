/*
 * Keeps one record per race run and prints it as a block when the run closes. A spawn event opens
 * the record with the balances and task progress to compare against, Update refreshes it after
 * each frame, and a death event fixes its end time and cause. The record stays open after a death
 * until the race or its player is gone, so what is paid in between still counts. Finish has to be
 * called for a run that is open when the program stops, since the destructor just unsubscribes.
 */
#include "RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "weather/RainObject.h"
#include "weather/WeatherManager.h"
#include "RoomReport.h"
#include "account/PlayerManager.h"
#include "community/ChatManager.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "progression/DailyTaskManager.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

// A copy of the active tasks' progress by id, taken at the spawn so that Advanced can compare by
// id at the close. Empty when there is no task manager.
std::vector<std::pair<std::string, float>> TaskProgress() {
  std::vector<std::pair<std::string, float>> progress;
  if (const DailyTaskManager* tasks = DailyTaskManager::Instance())
    for (const DailyTask& task : tasks->activeTasks) progress.emplace_back(task.definitionId, task.currentProgress);
  return progress;
}

// The tasks whose progress moved since `before`, with where they stand now.
std::string Advanced(const std::vector<std::pair<std::string, float>>& before) {
  const DailyTaskManager* tasks = DailyTaskManager::Instance();
  std::string text;
  if (!tasks) return "none";
  for (const DailyTask& task : tasks->activeTasks) {
    auto was = std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == task.definitionId; });
    // A task that was not in the snapshot counts from 0, so one added during the run and now at 3
    // shows "0 -> 3".
    float from = was == before.end() ? 0.0f : was->second;
    if (task.currentProgress == from) continue;
    if (!text.empty()) text += ", ";
    text += engine::Format("{0} {1} {2:0.##} -> {3:0.##} / {4}", task.definitionId, DailyTaskTypeName(task.type), from,
                           task.currentProgress, task.targetValue);
  }
  return text.empty() ? "none" : text;
}

// Time and bomb health are looked at only in the modes that use them; a timeLeft of 0 in another
// mode still reads as a crash.
std::string HowItEnded(const LN_PlayerHandler& player, LN_GamePlayHandler::Mode mode) {
  using Mode = LN_GamePlayHandler::Mode;
  if (mode == Mode::TimeAttack && player.timeLeft <= 0) return "the clock ran out";
  if (mode == Mode::Bomb && player.bombHealth <= 0) return "the bomb went off";
  return "crashed";
}

}  // namespace

RunSummary::RunSummary() {
  spawned_ = LN_GamePlayHandler::OnPlayerSpawned.AddHandler([this](LN_PlayerHandler* player) { Spawned(player); });
  died_ = LN_GamePlayHandler::OnPlayerDied.AddHandler(
      [this](LN_PlayerHandler* player, const std::array<int, 4>&) { Died(player); });
}

RunSummary::~RunSummary() {
  LN_GamePlayHandler::OnPlayerSpawned.RemoveHandler(spawned_);
  LN_GamePlayHandler::OnPlayerDied.RemoveHandler(died_);
}

// The old run is closed before the new one is set up: Close prints weather_, which is cleared
// further down, and reads the balance that the new run then starts from. Sample comes last because
// it writes into run_.
void RunSummary::Spawned(LN_PlayerHandler* player) {
  Close();
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!player || !race) return;
  Run run;
  run.number = ++runs_;
  run.map = engine::SceneManager::GetActiveScene().name();
  run.mode = std::string(LN_GamePlayHandler::ModeName(race->mode));
  run.car = LN_GamePlayHandler::CatalogueCarName(race->selectedCarIndex);
  run.startedAt = engine::Time::timeAsDouble();
  run.balanceBefore = PlayerManager::Instance()->Money();
  run.crashesBefore = PlayerManager::Instance()->CrashCount();
  run.tasksBefore = TaskProgress();
  run_ = std::move(run);
  weather_.Clear();
  Sample(*player);
}

void RunSummary::Died(LN_PlayerHandler* player) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // An end time of -1 means the run is still on, so a second death event cannot overwrite the
  // first one's time and cause.
  if (!run_ || !player || !race || run_->endedAt >= 0) return;
  // Update stops sampling once endedAt is set, so the final figures have to be taken here first.
  Sample(*player);
  run_->endedAt = engine::Time::timeAsDouble();
  run_->ended = HowItEnded(*player, race->mode);
}

// Needs an open run. Most figures are overwritten with the latest value, while top speed keeps its
// maximum, rained and lightning stay true once set, and the windshield time adds up frame by
// frame.
void RunSummary::Sample(const LN_PlayerHandler& player) {
  run_->topSpeed = std::max(run_->topSpeed, player.speed);
  run_->distance = player.distance;
  run_->score = player.score;
  run_->nearMisses = player.nearMisses;
  if (LN_TrafficPooling* traffic = LN_TrafficPooling::Instance()) {
    run_->trafficCars = static_cast<int>(traffic->_trafficCars.size());
    run_->trafficSpeed = traffic->speed;
    run_->trafficAggression = traffic->aggression;
  }
  const Weather::WeatherManager* weather = Weather::WeatherManager::Instance();
  run_->rain = weather->Rain();
  run_->lighting = weather->Lighting();
  run_->rained = run_->rained || run_->rain > 0;
  run_->lightning = run_->lightning || run_->lighting > 0;
  if (const auto* rain = player.GetComponent<RainObject>(); rain && rain->IsRainVisibleOnWindshield())
    run_->windshieldRain += engine::Time::deltaTime();
  auto room = engine::net::NetworkClient::InRoom() ? engine::net::NetworkClient::CurrentRoom() : nullptr;
  if (!room) return;
  run_->room = Moderation::ChatManager::ForChat(room->Name(), 32);
  for (const auto& [actor, member] : room->Players()) {
    std::string name = RoomReport::Shown(member.get());
    // Players are gathered by shown name and not removed when they leave, so the block lists those
    // who were there at some time; two with the same shown name appear once.
    if (std::find(run_->players.begin(), run_->players.end(), name) == run_->players.end())
      run_->players.push_back(std::move(name));
  }
}

void RunSummary::Update() {
  if (!run_) return;
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race || !race->player) {
    Close();
    return;
  }
  if (run_->endedAt < 0) {
    Sample(*race->player);
    weather_.Sample(*race->player);
  }
  // Photos are still sampled after the run has ended, as long as its race is there.
  photos_.Sample();
}

// Fills in just what is still open: a run that crashed and is then restarted keeps "crashed" and
// its time of death.
void RunSummary::Leaving(std::string how) {
  if (!run_) return;
  if (run_->endedAt < 0) run_->endedAt = engine::Time::timeAsDouble();
  if (run_->ended.empty()) run_->ended = std::move(how);
}

void RunSummary::Finish() {
  // Said before Close, which would otherwise give the reason as "left".
  Leaving("still on when the program stopped");
  Close();
}

void RunSummary::Close() {
  if (!run_) return;
  Run run = std::move(*run_);
  // Moving the value out leaves the optional engaged, so it is reset by hand; otherwise a second
  // Close would print again.
  run_.reset();
  if (run.endedAt < 0) run.endedAt = engine::Time::timeAsDouble();
  if (run.ended.empty()) run.ended = "left";
  const PlayerManager* account = PlayerManager::Instance();
  int balance = account->Money();
  std::printf("Run %d summary:\n", run.number);
  std::printf("  Map: %s\n  Mode: %s\n  Car: %s\n", run.map.c_str(), run.mode.c_str(), run.car.c_str());
  if (!run.room.empty()) {
    std::string players;
    for (const auto& name : run.players) players += (players.empty() ? "" : ", ") + name;
    std::printf("  Room: \"%s\"; players: %s\n", run.room.c_str(), players.c_str());
  }
  std::printf("%s\n", engine::Format("  Duration: {0:F1} s ({1})", run.endedAt - run.startedAt, run.ended).c_str());
  std::printf("%s\n", engine::Format("  Distance: {0:F3} km", run.distance).c_str());
  std::printf("%s\n", engine::Format("  Top speed: {0:F1} km/h", run.topSpeed).c_str());
  std::printf("%s\n", engine::Format("  Traffic: {0} cars at {1:F0} km/h, aggression {2:F0}", run.trafficCars,
                                     run.trafficSpeed, run.trafficAggression)
                          .c_str());
  std::printf("%s\n", engine::Format("  Weather: rain {0}, lightning {1}", run.rain, run.lighting).c_str());
  if (run.rained) std::printf("%s\n", engine::Format("  Windshield rain: {0:F1} s", run.windshieldRain).c_str());
  weather_.Print(run.rained, run.lightning);
  std::printf("%s\n", engine::Format("  Near misses: {0}", run.nearMisses).c_str());
  // Whole points, as the results panel shows them: a run has one score.
  std::printf("%s\n", engine::Format("  Score: {0:F0}", std::floor(run.score)).c_str());
  // Earnings are the difference in balance while the run was open: 500 before and 740 now print
  // 240, and money spent in that time lowers the figure.
  std::printf("%s\n", engine::Format("  Money earned: {0}; balance {1} -> {2}", balance - run.balanceBefore,
                                     run.balanceBefore, balance)
                          .c_str());
  std::printf("  Daily tasks advanced: %s\n", Advanced(run.tasksBefore).c_str());
  std::printf("%s\n", engine::Format("  Crashes: {0} this run, {1} in all", account->CrashCount() - run.crashesBefore,
                                     account->CrashCount())
                          .c_str());
  photos_.Print();
}
