// Feeds arbitrary stored state to the daily task manager's start of day: the first line is the
// saved date, the rest the saved task list. Whatever it reads, the day starts without a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/services/DeviceClock.h"
#include "progression/DailyTaskManager.h"

namespace {

// The preference file is written at every quit; in memory-backed storage when there is some, so
// the disk does not set the pace.
std::filesystem::path DataDir() {
  engine::Debug::SilenceSink();
  const std::filesystem::path shm = "/dev/shm";
  auto path = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
              "moonlane-fuzz-daily-tasks";
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh world is dear (the preference file is opened again), so one serves many inputs; each
  // starts from the same stored state, and the world is renewed before what they leave piles up.
  static int runs = 0;
  if (runs++ % 256 == 0) {
    engine::ResetAll();
    engine::DataPaths::SetDataDir(DataDir());
  }
  for (const char* key : {DailyTaskManager::StreakKey, DailyTaskManager::LongestStreakKey,
                          DailyTaskManager::LastStreakDateKey})
    engine::EncryptedPrefs::DeleteKey(key);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t line = text.find('\n');
  engine::EncryptedPrefs::SetString(DailyTaskManager::LastDateKey, text.substr(0, line));
  engine::EncryptedPrefs::SetString(DailyTaskManager::SaveKey, line == std::string_view::npos ? "" : text.substr(line + 1));
  engine::services::DeviceClock::Set(engine::services::DeviceClock::LocalTime(2026, 3, 10, 12));

  auto* go = engine::GameObject::Create("Daily Tasks");
  go->SetActive(false);
  auto* manager = go->AddComponent<DailyTaskManager>();
  for (auto [id, type] : {std::pair{"survive", DailyTaskType::SurviveTime}, std::pair{"speed", DailyTaskType::TimeAboveSpeed}}) {
    auto definition = std::make_shared<DailyTaskDefinition>();
    definition->taskId = id;
    definition->type = type;
    definition->reward.money = 1000;
    manager->allTaskDefinitions.push_back(definition);
  }
  go->SetActive(true);
  manager->ReportSurviveSeconds(1e30f, "");
  manager->ReportTimeAboveSpeed(-1, 500, "x");
  int paid = 0;
  for (DailyTask& task : manager->activeTasks) manager->TryClaimReward(task, paid);
  manager->OnApplicationQuit();
  engine::Object::DestroyImmediate(go);
  return 0;
}
