/*
 * Checks how droplets become a height texture, first by calling the drawing routine on hand-made
 * buffers, then through the full rain component with its processor-side shader program. Red holds
 * the current height and green the fading trail of the frame before. Droplets are stored by grid
 * cell in fixed runs of slots, and a count per cell tells how many are in use.
 */
#include "rendering/DropletHeightMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/Shader.h"
#include "rendering/WindshieldRain.h"
#include "rendering/WindshieldRainCpuPrograms.h"
#include "support/EngineTest.h"

namespace {

using WindshieldEffects::Droplet;
using WindshieldEffects::DropletHeightMap;
using WindshieldEffects::DropletHeightMapInput;

// Rows follow one another with four bytes per texel, so (10, 10) in a 40-wide image starts at byte
// (10 * 40 + 10) * 4 = 1640.
std::uint8_t Red(const std::vector<std::uint8_t>& px, int width, int x, int y) {
  return px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
}
std::uint8_t Green(const std::vector<std::uint8_t>& px, int width, int x, int y) {
  return px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 1];
}

// One droplet on a 2 x 1 plane drawn into 40 x 20 texels: a dome highest at its centre; drawn
// again after it moved, its old place keeps a fading trail.
TEST(DropletHeightMapTest, DropletsAreDomesAndLeaveFadingTrails) {
  // Two cells with two slots each: cell 0 owns slots 0 and 1, cell 1 owns slots 2 and 3.
  std::vector<Droplet> droplets(2 * 1 * 2, Droplet::Empty());
  std::vector<int> counts{1, 0};
  droplets[0] = {{0.5f, 0.5f}, {0, 0}, 0.2f};  // 4 texels across
  DropletHeightMapInput in;
  in.droplets = droplets;
  in.counts = counts;
  in.gridX = 2;
  in.gridY = 1;
  in.maxPerCell = 2;
  in.planeSize = {2, 1};
  in.width = 40;
  in.height = 20;
  in.deltaTime = 0.1f;
  std::vector<std::uint8_t> first(40 * 20 * 4);
  DropletHeightMap::Draw(in, first);
  // 40 texels over 2 units is 20 per unit, so the droplet at 0.5 is centred on texel 10. Texel 12
  // is still on the dome but lower, and texel 16 is clear of it.
  EXPECT_GT(Red(first, 40, 10, 10), 200);
  EXPECT_GT(Red(first, 40, 10, 10), Red(first, 40, 12, 10));
  EXPECT_EQ(Red(first, 40, 16, 10), 0);
  EXPECT_EQ(Red(first, 40, 30, 10), 0);

  droplets[0].position = {1.5f, 0.5f};
  // At x = 1.5 the droplet belongs to the second cell, so both its count and its slot have to
  // move; slot 2 is the first one there.
  counts = {0, 1};
  droplets[2] = droplets[0];
  droplets[0] = Droplet::Empty();
  // The previous image is the source of the trail, without which green would have nothing to fade.
  in.previous = first;
  std::vector<std::uint8_t> second(40 * 20 * 4);
  DropletHeightMap::Draw(in, second);
  EXPECT_GT(Red(second, 40, 30, 10), 200);
  EXPECT_EQ(Red(second, 40, 10, 10), 0);
  const float fade = std::exp(-0.1f);
  // The trail is the old red times exp(-deltaTime), about 0.905 here: a height of 240 would leave
  // about 217. The tolerance of 1 covers rounding to bytes.
  EXPECT_NEAR(Green(second, 40, 10, 10), Red(first, 40, 10, 10) * fade, 1);
}

class WindshieldRainPixelsTest : public test::EngineTest {};

// With the raster shader's processor program registered, each tick's drawing leaves the
// droplets the step made in the surface's droplet texture.
TEST_F(WindshieldRainPixelsTest, TheDropletTextureShowsTheDropletsOfTheStep) {
  // Device type and shader program are set before the rain component is created, so that it finds
  // them when it starts.
  engine::render::DeviceInfo::SetGraphicsDeviceType("OpenGLES3");
  WindshieldRainCpuPrograms::Register();
  engine::GameObject::Create("Camera")->AddComponent<engine::render::Camera>();
  auto* rain = engine::GameObject::Create("Car")->AddComponent<WindshieldEffects::WindshieldRain>();
  rain->m_GridDimensions = {16, 8};
  rain->m_Resolution = {64, 32};
  // Turbulence and wipers are off so that neither disturbs the droplets between the step and the
  // check.
  rain->m_EnableTurbulance = false;
  rain->m_WipersEnabled = false;
  rain->m_SpawnAmount = 100;
  rain->m_FullScreenRasterMaterial = std::make_shared<engine::render::Material>(
      engine::render::Shader::Add(WindshieldRainCpuPrograms::RasterShader, {"WIPERS_ENABLED"}));
  harness.Step();
  harness.StepFrames(2);
  auto tick = rain->UpdateLogic();
  harness.Step();
  const auto& texture = rain->GetPrevTexture();  // flipped: the one just drawn
  ASSERT_EQ(texture->pixelData().size(), 64u * 32 * 4);
  const auto droplets = rain->GetBuffer(0)->GetData<Droplet>();
  int checked = 0;
  for (const Droplet& d : droplets) {
    // An unused slot has no meaningful position to look up.
    if (d.IsEmpty()) continue;
    // The plane is one unit on each side, so a position times the resolution gives the texel
    // directly.
    const int x = static_cast<int>(d.position.x * 64), y = static_cast<int>(d.position.y * 32);
    EXPECT_GT(Red(texture->pixelData(), 64, x, y), 0) << x << "," << y;
    ++checked;
  }
  // Guards against a loop that passes because it found hardly any droplets to check.
  EXPECT_GT(checked, 100);
}

}  // namespace
