/*
 * Runs the activator through simulated launches and checks the flags it leaves in PlayerPrefs
 * against the state that AnalyticsService reports. Restart() marks the boundary between launches,
 * so a value read after it must have been saved before it. The tests count on beginning without
 * stored flags, since that is what tells a first launch from a later one.
 */
#include "startup/AnalyticsActivator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "support/EngineTest.h"

using engine::PlayerPrefs;
using engine::services::AnalyticsService;

namespace {

class AnalyticsActivatorTest : public test::EngineTest {};

TEST_F(AnalyticsActivatorTest, FirstAndLaterLaunchesSetTheOnceFlags) {
  struct Launch {
    int isFirstLaunch;
    bool countedAsUpdate;
  };
  // The third row repeats the second to show that the later-launch state is stable: IsFirstLaunch
  // reads 1, 0, 0.
  for (Launch expected : {Launch{1, false}, Launch{0, true}, Launch{0, true}}) {
    AnalyticsActivator::Activate();
    EXPECT_EQ(PlayerPrefs::GetInt("TallyEventsEnabled", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TallyFirstTime", 0), 1);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch", -1), expected.isFirstLaunch);
    EXPECT_TRUE(AnalyticsService::isActivated());
    EXPECT_EQ(AnalyticsService::firstActivationCountedAsAppUpdate(), expected.countedAsUpdate);
    EXPECT_EQ(AnalyticsService::apiKey(), "5b8e2c41-7a93-4f0d-9c26-e1d7a4b3f958") << "the key from the settings";
    // Only the first-launch flag is flushed here; a crash right after start must not lose it.
    Restart();
  }
}

TEST_F(AnalyticsActivatorTest, EventsAreSwitchedOnAgainAtEveryLaunch) {
  // Saved before the restart so that the 0 is what the next launch finds; the 1 below can then
  // come from Activate alone.
  PlayerPrefs::SetInt("TallyEventsEnabled", 0);
  PlayerPrefs::Save();
  Restart();
  AnalyticsActivator::Activate();
  EXPECT_EQ(PlayerPrefs::GetInt("TallyEventsEnabled", 0), 1);
}

TEST_F(AnalyticsActivatorTest, IsFirstLaunchAnswersTrueOnlyOnce) {
  EXPECT_TRUE(AnalyticsActivator::IsFirstLaunch());
  EXPECT_FALSE(AnalyticsActivator::IsFirstLaunch());
  Restart();
  EXPECT_FALSE(AnalyticsActivator::IsFirstLaunch());
}

TEST_F(AnalyticsActivatorTest, WithoutAnApiKeyAnalyticsStaysOffButTheFlagsAreWritten) {
  std::filesystem::create_directories(dataDir() / "config");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before Activate runs.
  std::ofstream(dataDir() / "config" / "settings.json") << R"({"analytics.apiKey": ""})";
  AnalyticsActivator::Activate();
  EXPECT_FALSE(AnalyticsService::isActivated());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "No API key is configured"));
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstLaunch", -1), 1);
}

}  // namespace
