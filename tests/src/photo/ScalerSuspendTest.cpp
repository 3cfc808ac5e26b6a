/*
 * Checks that a held ScalerSuspend pins the adaptive performance service's scalers at level 0 and
 * that letting go restores their earlier overrides. Holders are counted across instances, so only
 * the last End restores. Without a present, initialized and active service, Begin holds nothing.
 */
#include "photo/ScalerSuspend.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/AdaptivePerformance.h"
#include "support/EngineTest.h"

using namespace Corvane::Drone::PostFX;

namespace {

using engine::render::AdaptivePerformance;
using engine::render::AdaptivePerformanceScaler;
using engine::render::AdaptivePerformanceScalerSettings;

std::shared_ptr<AdaptivePerformanceScaler> Scaler(int maxLevel) {
  auto scaler = std::make_shared<AdaptivePerformanceScaler>();
  scaler->defaultSetting = std::make_shared<AdaptivePerformanceScalerSettings>();
  scaler->defaultSetting->maxLevel = maxLevel;
  return scaler;
}

class ScalerSuspendTest : public test::EngineTest {};

TEST_F(ScalerSuspendTest, ScalersStayPinnedUntilTheLastHolderEnds) {
  auto& indexer = *AdaptivePerformance::indexer();
  auto scaling = Scaler(3), idle = Scaler(3), dropped = Scaler(2);
  indexer.Add(scaling);
  indexer.Add(idle);
  indexer.Add(dropped);
  // One scaler is driven to level 2 by the service and the next has an override of 1 before the
  // hold, so restoring must treat them differently. An override of -1 means that none is set.
  indexer.SetPressureLevel(*scaling, 2);
  idle->SetOverrideLevel(1);

  ScalerSuspend first, second;
  first.Begin();
  second.Begin();
  first.Begin();  // already holding: counted once
  EXPECT_EQ(ScalerSuspend::Holders(), 2);
  EXPECT_EQ(scaling->overrideLevel(), 0);
  EXPECT_EQ(scaling->currentLevel(), 0) << "pinned at no scaling";
  EXPECT_EQ(idle->overrideLevel(), 0);

  first.End();
  EXPECT_EQ(scaling->overrideLevel(), 0) << "the other taker still holds";
  indexer.Remove(dropped.get());
  // Gives the removed scaler a known value: if the last End still restored it, it would read -1
  // instead of 0.
  dropped->SetOverrideLevel(0);
  second.End();
  second.End();
  EXPECT_EQ(ScalerSuspend::Holders(), 0);
  EXPECT_EQ(scaling->overrideLevel(), -1);
  EXPECT_EQ(scaling->currentLevel(), 2) << "the service drives it again";
  EXPECT_EQ(idle->overrideLevel(), 1);
  EXPECT_EQ(dropped->overrideLevel(), 0) << "a scaler the service dropped is left alone";
}

TEST_F(ScalerSuspendTest, WithoutAWorkingServiceNothingIsHeld) {
  auto scaler = Scaler(2);
  AdaptivePerformance::indexer()->Add(scaler);
  // The last two rows each lack a single condition, which shows that initialized and active are
  // both needed.
  const struct {
    bool present, initialized, active;
  } services[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const auto& s : services) {
    AdaptivePerformance::SetAvailability(s.present, s.initialized, s.active);
    ScalerSuspend suspend;
    suspend.Begin();
    EXPECT_FALSE(suspend.IsHeld());
    EXPECT_EQ(scaler->overrideLevel(), -1);
    suspend.End();
  }
  AdaptivePerformance::SetAvailability(true, true, true);
  ScalerSuspend held;
  held.Begin();
  // The count is shared, so it drops to 0 although this instance never called End.
  ScalerSuspend::ResetShared();
  EXPECT_EQ(ScalerSuspend::Holders(), 0);
}

}  // namespace
