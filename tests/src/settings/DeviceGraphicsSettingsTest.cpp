/*
 * Checks how the GPU's name is matched against two pattern lists, one giving the default quality
 * tier and one the highest allowed, and what is logged or reported when a name or a list is
 * unknown. Each test sets the device, and where needed its own lists, before it creates the
 * settings object. The getters work with or without a prior Initialize() call. Results also show
 * up in the static log and analytics record, so Restart() separates cases that share a test.
 */
#include "settings/DeviceGraphicsSettings.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/data/DataPaths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/DeviceInfo.h"
#include "engine/services/AnalyticsService.h"
#include "settings/SettingsManager.h"
#include "scenarios/TempDir.h"
#include "support/EngineTest.h"

using engine::LogType;
using engine::render::DeviceInfo;
using engine::services::AnalyticsService;

namespace {

class DeviceGraphicsSettingsTest : public test::EngineTest {
 protected:
  /// Serves the tests' own GPU lists from a temporary assets folder; nullptr leaves a list out.
  void UseLists(const char* maxList, const char* defaultList) {
    assetsDir_ = std::make_unique<test::TempDir>("gpu");
    const std::filesystem::path& assets = assetsDir_->path();
    // Each stream is a temporary that closes at the end of its statement, so the lists are
    // complete on disk before the folder is put to use.
    if (maxList) std::ofstream(assets / "gpu_config_max.txt") << maxList;
    if (defaultList) std::ofstream(assets / "gpu_config_default.txt") << defaultList;
    engine::DataPaths::SetAssetsDir(assets);
  }

  // Kept as a member so the folder outlives UseLists() and can be served again after a Restart().
  std::unique_ptr<test::TempDir> assetsDir_;
};

struct TierCase {
  const char* gpu;
  int defaultTier;
  int maxTier;
  bool reportedUnknown;
};

TEST_F(DeviceGraphicsSettingsTest, ResolvesTiersFromTheShippedLists) {
  const TierCase cases[] = {
      {"Headless Reference GPU", 3, 4, false},
      {"Vexa G95", 5, 5, false},   // extreme only: default 5, max uncapped
      {"Vexa G42", 1, 2, false},
      {"vexa g71 (rev 2)", 3, 4, false},  // case-insensitive, anywhere in the name
      {"Pallid M2", 0, 0, false},
      {"Unnamed Chip 7", 3, 5, true},
  };
  for (const auto& c : cases) {
    Restart();
    engine::Debug::SilenceSink();
    DeviceInfo::SetGraphicsDeviceName(c.gpu);
    DeviceGraphicsSettings settings;
    EXPECT_EQ(settings.DefaultQuality(), c.defaultTier) << c.gpu;
    EXPECT_EQ(settings.MaxAllowedQuality(), c.maxTier) << c.gpu;
    // Tests for an empty record first, because a known GPU sends no event and index 0 would not
    // exist.
    bool reported = !AnalyticsService::events().empty() && AnalyticsService::events()[0].name == "Unknown GPU";
    EXPECT_EQ(reported, c.reportedUnknown) << c.gpu;
  }
}

TEST_F(DeviceGraphicsSettingsTest, UnknownGpuIsReportedOnceWithTheDeviceRecord) {
  DeviceInfo::SetGraphicsDeviceName("Unnamed Chip 7");
  DeviceInfo::SetGraphicsDeviceVendor("Nobody");
  DeviceInfo::SetGraphicsDeviceType("OpenGLES3");
  DeviceInfo::SetSystemMemorySize(3072);
  DeviceGraphicsSettings settings;
  settings.Initialize();
  // The second call and the getter below must reuse the first result: one event and one log entry
  // are expected in total.
  settings.Initialize();
  EXPECT_EQ(settings.DefaultQuality(), 3);

  ASSERT_EQ(AnalyticsService::events().size(), 1u);
  EXPECT_EQ(AnalyticsService::events()[0].name, "Unknown GPU");
  // Compared as exact text, so the names, order and number format of the fields are all fixed by
  // this check.
  EXPECT_EQ(AnalyticsService::events()[0].parameters,
            R"({"gpu":"Unnamed Chip 7","vendor":"Nobody","api":"OpenGLES3","memoryMB":3072,"defaultQuality":3,"maxQuality":5})");
  EXPECT_EQ(log().Count(LogType::Log), 1);
  EXPECT_TRUE(log().Contains(LogType::Log, "Detected GPU Unnamed Chip 7.\nMax Quality Level: 5\nDefault Quality Level: 3"));
}

TEST_F(DeviceGraphicsSettingsTest, UnknownGpuIsNotReportedWhileEventsAreOff) {
  DeviceInfo::SetGraphicsDeviceName("Unnamed Chip 7");
  // Set before the settings object exists, so the switch is already off when the GPU is looked up.
  engine::PlayerPrefs::SetInt("TallyEventsEnabled", 0);
  DeviceGraphicsSettings settings;
  settings.Initialize();
  EXPECT_TRUE(AnalyticsService::events().empty());
}

TEST_F(DeviceGraphicsSettingsTest, FailedReportIsOnlyAWarning) {
  DeviceInfo::SetGraphicsDeviceName("Unnamed Chip 7");
  AnalyticsService::SimulateReportFailure("offline");
  DeviceGraphicsSettings settings;
  settings.Initialize();
  EXPECT_TRUE(log().Contains(LogType::Warning, "[DeviceGraphicsSettings] Could not report unknown GPU: offline"));
  // The failed report does not disturb the lookup; the fallback tier still applies.
  EXPECT_EQ(settings.DefaultQuality(), 3);
}

TEST_F(DeviceGraphicsSettingsTest, LowerListWinsOverExtremeInTheSameConfig) {
  // Chimera L1 fits both the extreme and the low pattern, and the low tier 1 wins. Reflection
  // probes have a pattern list of their own, so they stay available even at that tier.
  const char* list = R"({"extremePatterns":["Chimera"],"lowPatterns":["Chimera L"],"reflectionProbePatterns":["Chimera"]})";
  UseLists(list, list);
  DeviceInfo::SetGraphicsDeviceName("Chimera L1");
  DeviceGraphicsSettings settings;
  EXPECT_EQ(settings.DefaultQuality(), 1);
  EXPECT_EQ(settings.MaxAllowedQuality(), 1);
  EXPECT_TRUE(settings.MaxSupportsReflectionProbes());
  EXPECT_TRUE(settings.DefaultReflectionProbesEnabled());

  Restart();
  engine::Debug::SilenceSink();
  // The test's folder is set again for the restarted engine, so the second name is looked up in
  // the same lists.
  engine::DataPaths::SetAssetsDir(assetsDir_->path());
  DeviceInfo::SetGraphicsDeviceName("Chimera X");
  DeviceGraphicsSettings extremeOnly;
  // Chimera X fits the extreme pattern but not the low one, so nothing lowers it from 5.
  EXPECT_EQ(extremeOnly.DefaultQuality(), 5);
  EXPECT_EQ(extremeOnly.MaxAllowedQuality(), 5);
}

TEST_F(DeviceGraphicsSettingsTest, MissingMaxListUsesFive) {
  UseLists(nullptr, R"({"mediumPatterns":["Chimera"]})");
  DeviceInfo::SetGraphicsDeviceName("Chimera");
  DeviceGraphicsSettings settings;
  // The missing list leaves the maximum uncapped at 5, while the default tier still comes from its
  // own list: medium is 2.
  EXPECT_EQ(settings.MaxAllowedQuality(), 5);
  EXPECT_EQ(settings.DefaultQuality(), 2);
  EXPECT_FALSE(settings.MaxSupportsReflectionProbes());
  EXPECT_TRUE(log().Contains(LogType::Error,
                             "Failed to load gpu_config_max.json from Resources. Using fallback logic if available."));
}

TEST_F(DeviceGraphicsSettingsTest, MissingDefaultListUsesThreeAndReportsNothing) {
  UseLists(R"({"mediumPatterns":["Chimera"]})", nullptr);
  DeviceInfo::SetGraphicsDeviceName("Unnamed Chip 7");
  DeviceGraphicsSettings settings;
  // The same fallback as for an unmatched name, but without an event: with no default list to
  // search, the GPU cannot be called unknown.
  EXPECT_EQ(settings.DefaultQuality(), 3);
  EXPECT_EQ(settings.MaxAllowedQuality(), 5);
  EXPECT_FALSE(settings.DefaultReflectionProbesEnabled());
  EXPECT_TRUE(AnalyticsService::events().empty());
  EXPECT_TRUE(log().Contains(LogType::Error,
                             "Failed to load gpu_config_default.json from Resources. Using fallback logic if available."));
}

TEST_F(DeviceGraphicsSettingsTest, UnreadableListCountsAsMissing) {
  // The file exists but cannot be parsed. It must act like an absent one and log a single error,
  // however often the tiers are read.
  UseLists("not json", R"({"highPatterns":["Chimera"]})");
  DeviceInfo::SetGraphicsDeviceName("Chimera");
  DeviceGraphicsSettings settings;
  EXPECT_EQ(settings.MaxAllowedQuality(), 5);
  EXPECT_FALSE(settings.configMax().has_value());
  EXPECT_EQ(log().Count(LogType::Error), 1);
}

TEST_F(DeviceGraphicsSettingsTest, PlayGamesOnPcGetsTheTopTier) {
  // The shipped lists give this name tier 0 for both values, so the 5s below come from the system
  // feature, which overrides the lists.
  DeviceInfo::SetGraphicsDeviceName("Pallid M2");
  DeviceInfo::SetSystemFeature("com.google.android.play.feature.HPE_EXPERIENCE", true);
  DeviceGraphicsSettings settings;
  EXPECT_EQ(settings.DefaultQuality(), 5);
  EXPECT_EQ(settings.MaxAllowedQuality(), 5);
}

TEST_F(DeviceGraphicsSettingsTest, MatchesAnyIgnoresCaseAndBadPatterns) {
  EXPECT_FALSE(DeviceGraphicsSettings::MatchesAny("Vexa G71", {}));
  // Matching is a search that ignores case: g7 followed by a digit is found in the middle of the
  // name.
  EXPECT_TRUE(DeviceGraphicsSettings::MatchesAny("Vexa G71", {"g7\\d"}));
  // The anchor ties the pattern to the start of the name, where Vexa stands, so it does not match.
  EXPECT_FALSE(DeviceGraphicsSettings::MatchesAny("Vexa G71", {"^G7"}));
  // The unclosed bracket is no valid expression; it is logged and skipped, and the next pattern
  // still gets its turn.
  EXPECT_TRUE(DeviceGraphicsSettings::MatchesAny("Vexa G71", {"(", "vexa"}));
  EXPECT_TRUE(log().Contains(LogType::Warning, "not a valid expression: ("));
  for (int read = 0; read < 3; ++read) DeviceGraphicsSettings::MatchesAny("Vexa G71", {"(", "[", "vexa"});
  // The round bracket was already reported by the call above, so only the square one adds a
  // warning. The memory of reported patterns therefore has to last across calls.
  EXPECT_EQ(log().Count(LogType::Warning), 2) << "each bad pattern is reported once, not on every tier read";
}

}  // namespace
