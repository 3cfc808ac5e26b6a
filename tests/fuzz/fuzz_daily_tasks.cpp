// Feeds arbitrary stored state to the daily task manager's start of day: the first line is the
// saved date, the rest the saved task list. Whatever it reads, the day starts without a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/DeviceClock.h"
#include "progression/DailyTaskManager.h"
#include "progression/Tally.h"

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
  // One world and one host object serve every input: opening the preference file again is dear.
  // Each input leaves nothing behind, so the leak check only runs when something really leaks.
  static engine::GameObject* const host = [] {
    engine::ResetAll();
    engine::DataPaths::SetDataDir(DataDir());
    // The analytics stand-in keeps every event it was sent.
    engine::PlayerPrefs::SetInt(Tally::EnabledKey, 0);
    auto* go = engine::GameObject::Create("Daily Tasks");
    go->SetActive(false);
    return go;
  }();
  static const auto definitions = [] {
    std::vector<std::shared_ptr<const DailyTaskDefinition>> out;
    for (auto [id, type] : {std::pair{"survive", DailyTaskType::SurviveTime}, std::pair{"speed", DailyTaskType::TimeAboveSpeed}}) {
      auto definition = std::make_shared<DailyTaskDefinition>();
      definition->taskId = id;
      definition->type = type;
      definition->reward.money = 1000;
      out.push_back(definition);
    }
    return out;
  }();

  for (const char* key : {DailyTaskManager::StreakKey, DailyTaskManager::LongestStreakKey,
                          DailyTaskManager::LastStreakDateKey})
    engine::EncryptedPrefs::DeleteKey(key);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t line = text.find('\n');
  engine::EncryptedPrefs::SetString(DailyTaskManager::LastDateKey, text.substr(0, line));
  engine::EncryptedPrefs::SetString(DailyTaskManager::SaveKey, line == std::string_view::npos ? "" : text.substr(line + 1));
  engine::services::DeviceClock::Set(engine::services::DeviceClock::LocalTime(2026, 3, 10, 12));

  auto* manager = host->AddComponent<DailyTaskManager>();
  manager->allTaskDefinitions = definitions;
  host->SetActive(true);
  manager->ReportSurviveSeconds(1e30f, "");
  manager->ReportTimeAboveSpeed(-1, 500, "x");
  int paid = 0;
  for (DailyTask& task : manager->activeTasks) manager->TryClaimReward(task, paid);
  manager->OnApplicationQuit();
  engine::Object::DestroyImmediate(manager);
  host->SetActive(false);
  // A stopped routine is let go by the loop's next pass.
  engine::PlayerLoop::RunFrame(0.02f);
  return 0;
}
