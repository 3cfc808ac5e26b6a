/*
 * Checks how a device's RAM in megabytes turns into a shader chunk count and a texture budget,
 * both from a given number and from DeviceInfo.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/DeviceInfo.h"
#include "settings/ShaderChunkMemory.h"
#include "settings/StreamingMemory.h"
#include "support/EngineTest.h"

namespace {

TEST(MemoryBudgetsTest, RamGivesChunksAndTextureBudget) {
  // The rows fit RAM / 900 held to 3..8 chunks, and 15% of RAM held to 300..2500 MB: 7199 gives 7
  // chunks and 1079.85, rounded to 1080. Below 512 the budget is 700 instead.
  const struct {
    int ram, chunks, textureMb;
  } cases[] = {
      {3000, 3, 450}, {6000, 6, 900}, {20000, 8, 2500}, {400, 3, 700},
      {511, 3, 700},  {512, 3, 300},  {2699, 3, 405},   {7200, 8, 1080},
      {7199, 7, 1080}, {INT_MAX, 8, 2500},
      // 304.5 and 310.5 in single precision: halves go to the even neighbour.
      {2030, 3, 304}, {2070, 3, 310}, {2010, 3, 302},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShaderChunkMemory::Resolve(c.ram), c.chunks) << c.ram;
    EXPECT_EQ(StreamingMemory::Budget(c.ram), c.textureMb) << c.ram;
  }
}

class DeviceMemoryTest : public test::EngineTest {};

TEST_F(DeviceMemoryTest, BudgetsReadTheDevicesRam) {
  engine::render::DeviceInfo::SetSystemMemorySize(6000);
  EXPECT_EQ(ShaderChunkMemory::Resolve(), 6);
  EXPECT_EQ(StreamingMemory::Budget(), 900);
}

}  // namespace
