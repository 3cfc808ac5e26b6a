/*
 * Checks that a pixel read-back is accepted only when it holds width x height x 4 bytes, and that
 * it then comes back unchanged or with its rows in reverse order. Rows builds the input for both
 * tests, and the second test also reads the captured log for the warning.
 */
#include "photo/PhotoReadback.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"
#include "support/EngineTest.h"

using namespace Corvane::Drone::PostFX;

namespace {

class PhotoReadbackTest : public test::EngineTest {};

// Each pixel's bytes name its row, so a flip shows in every byte.
std::vector<uint8_t> Rows(int width, int height) {
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width * 4; ++i) out.push_back(static_cast<uint8_t>(10 * y + i % 4));
  return out;
}

TEST_F(PhotoReadbackTest, AReadBackOfTheRightLengthIsCopiedAndFlippedOnRequest) {
  const std::vector<uint8_t> data = Rows(3, 5);
  EXPECT_EQ(PhotoReadback::Copy(data, 3, 5, false), data);

  const auto flipped = PhotoReadback::Copy(data, 3, 5, true);
  ASSERT_TRUE(flipped);
  // Built by its own loop from row 4 down to row 0, 12 bytes a row, so the expectation doesn't
  // lean on Copy.
  const std::vector<uint8_t> expected = [] {
    std::vector<uint8_t> out;
    for (int y = 4; y >= 0; --y)
      for (int i = 0; i < 12; ++i) out.push_back(static_cast<uint8_t>(10 * y + i % 4));
    return out;
  }();
  EXPECT_EQ(*flipped, expected) << "the middle row of an odd count stays";
  EXPECT_EQ(PhotoReadback::Copy(Rows(3, 1), 3, 1, true), Rows(3, 1));
}

TEST_F(PhotoReadbackTest, AReadBackOfAnotherLengthIsRefusedWithAWarning) {
  engine::LogCapture log;
  const std::vector<uint8_t> data = Rows(3, 5);
  EXPECT_FALSE(PhotoReadback::Copy(std::span(data).first(59), 3, 5, false));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           "[HighResPhotoTaker] Readback handed back 59 bytes for a 3x5 frame, expected 60."));
  // The same 60 bytes are too few for 4 x 5, which needs 80.
  EXPECT_FALSE(PhotoReadback::Copy(data, 4, 5, true));
  EXPECT_FALSE(PhotoReadback::Copy({}, 1, 1, false));
}

}  // namespace
