/*
 * Passes analytics events to the service behind a preference switch.
 */
#include "progression/Tally.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"

bool Tally::Enabled() { return engine::PlayerPrefs::GetInt(Tally::EnabledKey, 1) == 1; }

void Tally::Send(const std::string& name, const std::string& json) {
  if (Enabled()) SendUngated(name, json);
}

void Tally::SendUngated(const std::string& name, const std::string& json) {
  try {
    engine::services::AnalyticsService::ReportEvent(name, json);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("[Analytics] \"" + name + "\" was not sent: " + error.what());
  }
}
