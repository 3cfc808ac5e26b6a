/*
 * Turns the GPU name into quality tiers by running it through regular expression lists loaded from
 * two resources, one for the cap and one for the starting tier. Each public tier or probe query
 * calls Initialize first, so the lists load on whichever query comes first. That first run also
 * logs the result and sends an analytics record when the default list does not recognise the GPU.
 * A list that cannot be loaded stays empty, and the queries then use fixed answers.
 */
#include "settings/DeviceGraphicsSettings.h"

#include <exception>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/render/DeviceInfo.h"
#include "engine/services/AnalyticsService.h"
#include "engine/text/Regex.h"
#include "engine/text/Utf16.h"
#include "progression/Tally.h"
#include "settings/SettingsManager.h"

using engine::Debug;
using engine::render::DeviceInfo;

namespace {

constexpr engine::LogCategory kLog{"DeviceGraphicsSettings"};

// Every tier read walks the lists again: a bad pattern is reported the first time only.
std::set<std::string>& Reported() {
  // Built on first call, so it does not depend on the initialisation order of other static
  // objects.
  static std::set<std::string> reported;
  return reported;
}
// After a reset, a bad pattern is warned about once more.
const bool registered = engine::OnReset([] { Reported().clear(); });

bool Matches(std::u16string_view name, const std::string& pattern) {
  // The pattern is compiled on each call, and a failed compile returns an empty result instead of
  // a match.
  auto compiled = engine::text::Regex::Compile(engine::text::ToUtf16(pattern), nullptr, true);
  if (!compiled) {
    // insert reports true only for a pattern not seen before, which limits the warning to one per
    // distinct text.
    if (Reported().insert(pattern).second)
      kLog.Warning("Ignoring GPU pattern that is not a valid expression: " + pattern);
    return false;
  }
  return compiled->Find(name);
}

}  // namespace

void DeviceGraphicsSettings::Initialize() {
  if (initialized_) return;
  // Set first: the tier queries below call back into Initialize.
  initialized_ = true;
  // The lists must be in place before the log line, which already asks for both tiers.
  LoadConfigs();
  Debug::Log("Detected GPU " + DeviceInfo::graphicsDeviceName() + ".\n" +
             engine::Format("Max Quality Level: {0}\n", MaxAllowedQuality()) +
             engine::Format("Default Quality Level: {0}", DefaultQuality()));
  ReportUnknownGpu();
}

std::optional<GraphicsConfig> DeviceGraphicsSettings::LoadConfig(const std::string& resourceName) {
  auto asset = engine::Resources::Load<engine::TextAsset>(resourceName);
  if (!asset) {
    Debug::LogError("Failed to load " + resourceName +
                    ".json from Resources. Using fallback logic if available.");
    // With no list, the cap becomes 5, the starting tier becomes SettingsManager::DefaultQuality
    // and the probe queries answer false.
    return std::nullopt;
  }
  try {
    auto config = engine::JsonUtility::FromJson<GraphicsConfig>(asset->text());
    if (!config) Debug::LogError("Failed to read " + resourceName + ": it is empty. Using fallback logic if available.");
    return config;
  } catch (const engine::JsonError& error) {
    // Malformed JSON is treated like a missing resource, so a JsonError from a bad list does not
    // reach the caller.
    Debug::LogError("Failed to read " + resourceName + ": " + error.what() + " Using fallback logic if available.");
    return std::nullopt;
  }
}

void DeviceGraphicsSettings::LoadConfigs() {
  configMax_ = LoadConfig("gpu_config_max");
  configDefault_ = LoadConfig("gpu_config_default");
}

bool DeviceGraphicsSettings::MatchesAny(std::string_view gpuName, const std::vector<std::string>& patterns) {
  if (patterns.empty()) return false;
  // The name is converted once for the whole list, after the empty check has skipped the work for
  // unused tiers.
  const std::u16string name = engine::text::ToUtf16(gpuName);
  for (const auto& pattern : patterns)
    if (Matches(name, pattern)) return true;
  return false;
}

// Order decides when several lists match: a name found in both the high and the low list gets 3,
// because high is tested first. The extreme list is left to the callers.
std::optional<int> DeviceGraphicsSettings::FirstLowerTier(const GraphicsConfig& config, std::string_view gpuName) {
  if (MatchesAny(gpuName, config.ultraPatterns)) return 4;
  if (MatchesAny(gpuName, config.highPatterns)) return 3;
  if (MatchesAny(gpuName, config.mediumPatterns)) return 2;
  if (MatchesAny(gpuName, config.lowPatterns)) return 1;
  if (MatchesAny(gpuName, config.potatoPatterns)) return 0;
  return std::nullopt;
}

int DeviceGraphicsSettings::MaxAllowedQuality() {
  Initialize();
  // This platform gets the top tier whatever the GPU lists say.
  if (SettingsManager::IsGooglePlayGamesPC()) return 5;
  if (!configMax_) return 5;
  const std::string& gpu = DeviceInfo::graphicsDeviceName();
  // The extreme list is read but cannot lower the cap: with no lower match the cap is 5 anyway.
  (void)MatchesAny(gpu, configMax_->extremePatterns);
  // A GPU matched by the medium list is capped at 2; one that no lower list matches gets 5.
  return FirstLowerTier(*configMax_, gpu).value_or(5);
}

int DeviceGraphicsSettings::DefaultQuality() {
  Initialize();
  if (SettingsManager::IsGooglePlayGamesPC()) return 5;
  if (!configDefault_) return SettingsManager::DefaultQuality;
  const std::string& gpu = DeviceInfo::graphicsDeviceName();
  bool extreme = MatchesAny(gpu, configDefault_->extremePatterns);
  // A lower list wins over the extreme one, so a broad extreme pattern cannot lift a weak GPU.
  if (auto tier = FirstLowerTier(*configDefault_, gpu)) return *tier;
  // Reached only when no lower list matched. A GPU in both the extreme and the medium list has
  // already returned 2, one in the extreme list alone gets 5, and an unknown one gets the general
  // default.
  return extreme ? 5 : SettingsManager::DefaultQuality;
}

bool DeviceGraphicsSettings::MaxSupportsReflectionProbes() {
  Initialize();
  // A missing list means no probes, unlike the quality cap, which then falls back to the highest
  // tier.
  return configMax_ && MatchesAny(DeviceInfo::graphicsDeviceName(), configMax_->reflectionProbePatterns);
}

bool DeviceGraphicsSettings::DefaultReflectionProbesEnabled() {
  Initialize();
  return configDefault_ && MatchesAny(DeviceInfo::graphicsDeviceName(), configDefault_->reflectionProbePatterns);
}

bool DeviceGraphicsSettings::MatchesAnyTier(const GraphicsConfig& config) const {
  const std::string& gpu = DeviceInfo::graphicsDeviceName();
  return MatchesAny(gpu, config.extremePatterns) || MatchesAny(gpu, config.ultraPatterns) ||
         MatchesAny(gpu, config.highPatterns) || MatchesAny(gpu, config.mediumPatterns) ||
         MatchesAny(gpu, config.lowPatterns) || MatchesAny(gpu, config.potatoPatterns);
}

// Called from Initialize after the lists are loaded. A standard exception raised while building or
// sending the record ends as a warning, so it cannot interrupt the query that triggered
// initialisation.
void DeviceGraphicsSettings::ReportUnknownGpu() {
  try {
    if (!configDefault_ || MatchesAnyTier(*configDefault_)) return;
    // With no stored choice the value reads as 1, so events count as on until the preference holds
    // something else.
    if (engine::PlayerPrefs::GetInt(Tally::EnabledKey, 1) != 1) return;
    UnknownGpuInfo info;
    info.gpu = DeviceInfo::graphicsDeviceName();
    info.vendor = DeviceInfo::graphicsDeviceVendor();
    info.api = DeviceInfo::graphicsDeviceType();
    info.memoryMB = DeviceInfo::systemMemorySize();
    // Both calls re-enter Initialize, which returns at once because its flag is already set.
    info.defaultQuality = DefaultQuality();
    info.maxQuality = MaxAllowedQuality();
    engine::services::AnalyticsService::ReportEvent("Unknown GPU", engine::JsonUtility::ToJson(info));
  } catch (const std::exception& error) {
    Debug::LogWarning(std::string("[DeviceGraphicsSettings] Could not report unknown GPU: ") + error.what());
  }
}
