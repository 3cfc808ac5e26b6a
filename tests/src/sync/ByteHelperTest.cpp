/*
 * Pins the exact bytes of the sync format: floats squeezed into one byte, eight flags packed into
 * one, and multi-byte values written low byte first. The reader is run over a shortened copy of
 * the writer's output to show how it fails.
 */
#include "sync/ByteHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"
#include "support/EngineTest.h"

namespace {

// In float arithmetic 0.3 x 255 is exactly 76.5, which goes down to the even 76, while 127.5 goes
// up to 128. NaN becomes 0.
TEST(ByteHelperTest, UnitBytesRoundHalvesToEvenAndClampOutOfRange) {
  const struct {
    float unit;
    int byte;
  } cases[] = {
      {0.0f, 0},     {1.0f, 255}, {0.5f, 128} /* 127.5 to even */, {0.3f, 76}, {-0.2f, 0},
      {1.7f, 255},   {std::numeric_limits<float>::quiet_NaN(), 0},  {std::numeric_limits<float>::infinity(), 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(ByteHelper::ToByteFloatValue(c.unit), c.byte);
  }
  EXPECT_FLOAT_EQ(ByteHelper::ByteFloat{128}.ToFloat(), 128.0f / 255.0f);
}

class BytePackTest : public test::EngineTest {};

TEST_F(BytePackTest, ReadsBitZeroFirstAndRefusesOtherBitCounts) {
  ByteHelper::BytePack pack{0x05};
  EXPECT_EQ(pack.ToString(), "True False True False False False False False");
  // Bits 1 and 7 are set: 2 + 128 = 0x82.
  const bool eight[] = {false, true, false, false, false, false, false, true};
  EXPECT_EQ(ByteHelper::BytePack::FromBits(eight)->Byte, 0x82);
  const bool seven[] = {true, true, true, true, true, true, true};
  EXPECT_FALSE(ByteHelper::BytePack::FromBits(seven));
  EXPECT_TRUE(log().Contains("Wrong bits count"));
}

TEST(ByteReaderTest, ReadingPastTheEndFailsAndYieldsZeros) {
  std::vector<uint8_t> bytes;
  ByteWriter writer(bytes);
  writer.WriteUInt16(0x1234);
  writer.WriteFloat(100.0f);
  ASSERT_EQ(bytes, (std::vector<uint8_t>{0x34, 0x12, 0x00, 0x00, 0xC8, 0x42}));

  // Five bytes hold the whole integer but three of the float's four, so the float must read as
  // zero, not as a partial value.
  ByteReader reader(std::span<const uint8_t>(bytes).first(5));
  EXPECT_EQ(reader.ReadUInt16(), 0x1234);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(reader.ReadFloat(), 0.0f);
  EXPECT_TRUE(reader.Failed());
  // Once failed, later reads stay failed even where bytes remain.
  EXPECT_EQ(reader.ReadByte(), 0);
}

}  // namespace
