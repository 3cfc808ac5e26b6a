/*
 * Checks that the static fog settings keep what was written to them and that a restart puts the
 * defaults back. The values written differ from the defaults, so a setting that survived the
 * restart would be noticed.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using namespace engine::render;

class RenderSettingsTest : public test::EngineTest {};

TEST_F(RenderSettingsTest, FogIsKeptAsSetAndANewSceneStartsFromTheDefaults) {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogDensity(0.035f);
  RenderSettings::SetFogColor(engine::Color(0.2f, 0.3f, 0.4f, 1));
  RenderSettings::SetFogMode(FogMode::Exponential);
  RenderSettings::SetFogEndDistance(120);
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.035f);
  EXPECT_FLOAT_EQ(RenderSettings::fogColor().b, 0.4f);
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Exponential);

  Restart();
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.01f);
  EXPECT_FLOAT_EQ(RenderSettings::fogColor().r, 0.5f);
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
  // The start distance was not changed above, so this checks its default alone.
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 0);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300);
}

}  // namespace
