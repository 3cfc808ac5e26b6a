/*
 * Tests how the indexer drives scalers through pressure, overrides and enabling, and how the
 * service reports its availability. A scaler subclass turns each callback into a line of text, so
 * a test can compare the whole sequence of calls as well as the level left behind. Both tests work
 * on the service's static state, which the engine fixture supplies.
 */
#include "engine/render/AdaptivePerformance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using namespace engine::render;

// Logs every call the service makes, with the level it left behind.
class LoggingScaler : public AdaptivePerformanceScaler {
 public:
  LoggingScaler(std::string scalerName, int maxLevel) {
    defaultSetting = std::make_shared<AdaptivePerformanceScalerSettings>();
    defaultSetting->name = std::move(scalerName);
    defaultSetting->maxLevel = maxLevel;
  }
  std::vector<std::string> calls;

 protected:
  void OnLevel() override { calls.push_back("level " + std::to_string(currentLevel())); }
  void OnEnabled() override { calls.push_back("enabled"); }
  void OnDisabled() override { calls.push_back("disabled"); }
};

std::vector<std::string> Names(const std::vector<AdaptivePerformanceScaler*>& scalers) {
  std::vector<std::string> names;
  for (const auto* s : scalers) names.push_back(s->name());
  return names;
}

class AdaptivePerformanceTest : public test::EngineTest {};

TEST_F(AdaptivePerformanceTest, TheIndexerSplitsScalersByWhetherTheyScaleNow) {
  AdaptivePerformanceIndexer& indexer = *AdaptivePerformance::indexer();
  auto msaa = std::make_shared<LoggingScaler>("MSAA Sample Count", 3);
  auto probes = std::make_shared<LoggingScaler>("Reflection Probe", 2);
  indexer.Add(msaa);
  indexer.Add(probes);
  // A second Add of the same scaler changes nothing: the applied list below holds it once and its
  // log has one "enabled" before the first level.
  indexer.Add(msaa);

  // Pressure 5 is above this scaler's maximum of 3, so its level stops at 3.
  indexer.SetPressureLevel(*msaa, 5);
  std::vector<AdaptivePerformanceScaler*> applied, unapplied;
  indexer.GetAppliedScalers(applied);
  indexer.GetUnappliedScalers(unapplied);
  EXPECT_EQ(Names(applied), std::vector<std::string>{"MSAA Sample Count"});
  EXPECT_EQ(Names(unapplied), std::vector<std::string>{"Reflection Probe"});
  EXPECT_EQ(msaa->currentLevel(), 3);

  // Pinned at 0 the scaler stops scaling whatever the pressure; unpinned it follows it again.
  msaa->SetOverrideLevel(0);
  indexer.SetPressureLevel(*msaa, 2);
  EXPECT_EQ(msaa->currentLevel(), 0);
  msaa->SetOverrideLevel(-1);
  // The pressure of 2 that was set during the override has been kept, and it applies without a new
  // SetPressureLevel.
  EXPECT_EQ(msaa->currentLevel(), 2);

  // Switched off, a scaler is back at level 0 without a level call; on again, it catches up.
  indexer.SetScalerEnabled(*msaa, false);
  EXPECT_EQ(msaa->currentLevel(), 0);
  indexer.SetScalerEnabled(*msaa, true);
  // In order: Add, pressure 5, the pin at 0, the unpinning, then off and on. Pressure 2 under the
  // pin left no entry, because the level stayed 0.
  EXPECT_EQ(msaa->calls, (std::vector<std::string>{"enabled", "level 3", "level 0", "level 2", "disabled", "enabled",
                                                   "level 2"}));
  EXPECT_EQ(probes->calls, std::vector<std::string>{"enabled"});

  // A scaler that is gone drops out of both lists.
  probes.reset();
  // The vector still holds the pointer from the first query, so the call has to replace the
  // contents and not append to them.
  indexer.GetUnappliedScalers(unapplied);
  EXPECT_TRUE(unapplied.empty());
}

TEST_F(AdaptivePerformanceTest, TheServiceCanBeMissingOrIdleOnADevice) {
  EXPECT_TRUE(AdaptivePerformance::active());
  AdaptivePerformance::SetAvailability(true, true, false);
  EXPECT_TRUE(AdaptivePerformance::initialized());
  EXPECT_FALSE(AdaptivePerformance::active());
  // With the first argument false the service counts as uninitialized whatever the other two say,
  // and there is no indexer to fetch.
  AdaptivePerformance::SetAvailability(false, true, true);
  EXPECT_FALSE(AdaptivePerformance::initialized());
  EXPECT_EQ(AdaptivePerformance::indexer(), nullptr);
  Restart();
  EXPECT_TRUE(AdaptivePerformance::active());
}

}  // namespace
