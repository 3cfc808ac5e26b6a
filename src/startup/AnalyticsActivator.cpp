/*
 * Switches analytics on at launch, working out from a stored flag whether the game has run before.
 */
#include "startup/AnalyticsActivator.h"

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Settings.h"
#include "engine/services/AnalyticsService.h"
#include "progression/Tally.h"

using engine::PlayerPrefs;

namespace {

constexpr engine::LogCategory kLog{"Analytics"};

}  // namespace

bool AnalyticsActivator::IsFirstLaunch() {
  int seen = PlayerPrefs::GetInt("TallyFirstTime", 0);
  // The call itself sets the flag, so a second call returns false even within the first launch.
  PlayerPrefs::SetInt("TallyFirstTime", 1);
  PlayerPrefs::Save();
  return seen == 0;
}

void AnalyticsActivator::Activate() {
  PlayerPrefs::SetInt(Tally::EnabledKey, 1);
  bool first = IsFirstLaunch();
  PlayerPrefs::SetInt("IsFirstLaunch", first ? 1 : 0);
  auto apiKey = engine::Settings::Get("analytics.apiKey");
  // Both preferences are already written here, so a missing key stops only the SDK activation.
  if (!apiKey || apiKey->empty()) {
    kLog.Warning("No API key is configured; analytics stays off.");
    return;
  }
  engine::services::AnalyticsService::Activate(*apiKey, !first);
}
