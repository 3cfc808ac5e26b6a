/*
 * Runs the encoder on tiny photos and decodes the result, so the checks look at pixels rather than
 * at file bytes. Run stamps the logo into the pixels and encodes them, and Bytes stays empty until
 * that has worked. Pixels are held bottom row first while the files start at the top, so a logo
 * placed at 0, 0 turns up in the last decoded rows.
 */
#include "photo/PhotoEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "support/ImageDecode.h"

using namespace Corvane::Drone::PostFX;

namespace {

using test::DecodeJpeg;
using test::DecodePng;

// A grey photo with a covered white 4 x 2 logo at its bottom-left corner.
struct Shot {
  static constexpr int W = 16, H = 8;
  // Every byte is 60, alpha included, so a changed alpha would show.
  std::shared_ptr<std::vector<uint8_t>> pixels = std::make_shared<std::vector<uint8_t>>(W * H * 4, uint8_t{60});
  std::shared_ptr<const PhotoStamp> stamp = std::make_shared<PhotoStamp>(
      std::vector<uint8_t>(4 * 2 * 4, 255), std::vector<uint8_t>(4 * 2 * 4, 255), 4, 2, 0, 0, 0.5f);
};

TEST(PhotoEncoderTest, APngHoldsThePhotoWithTheLogoStampedOnceThoughEncodedTwice) {
  Shot shot;
  PhotoEncoder encoder(shot.pixels, shot.stamp, Shot::W, Shot::H, true);
  EXPECT_FALSE(encoder.Bytes());
  encoder.Run();
  encoder.Run();  // the retry after a failed encode must not darken the logo twice
  ASSERT_TRUE(encoder.Bytes());
  EXPECT_TRUE(encoder.IsStamped());

  int w = 0, h = 0;
  const std::vector<uint8_t> decoded = DecodePng(*encoder.Bytes(), w, h);
  // These checks are fatal because the loop below indexes the decoded bytes by this size.
  ASSERT_EQ(w, Shot::W);
  ASSERT_EQ(h, Shot::H);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Top row first in the file: the bottom two rows hold the logo.
      const bool logo = x < 4 && y >= h - 2;
      const size_t i = static_cast<size_t>(4 * (x + w * y));
      // Blending a second time would give 0.5 * 255 + 0.5 * 157 = 206, so 157 also proves a single
      // stamp.
      EXPECT_EQ(decoded[i], logo ? 157 : 60) << x << "," << y;  // 0.5 * 255 + 0.5 * 60
      EXPECT_EQ(decoded[i + 3], 60) << "alpha kept";
    }
  }
}

TEST(PhotoEncoderTest, AJpegHasThePhotosSizeAndItsLogoCorner) {
  Shot shot;
  PhotoEncoder encoder(shot.pixels, shot.stamp, Shot::W, Shot::H, false, 100);
  encoder.Run();
  ASSERT_TRUE(encoder.Bytes());
  int w = 0, h = 0;
  const std::vector<uint8_t> decoded = DecodeJpeg(*encoder.Bytes(), w, h);
  ASSERT_EQ(w, Shot::W);
  ASSERT_EQ(h, Shot::H);
  const auto at = [&](int x, int y) { return int(decoded[static_cast<size_t>(3 * (x + w * y))]); };
  // JPEG is lossy and the white logo shares its 8 x 8 block with grey pixels, hence the wide
  // tolerance.
  EXPECT_NEAR(at(0, h - 1), 157, 12);
  EXPECT_NEAR(at(w - 1, 0), 60, 12);
}

TEST(PhotoEncoderTest, ShortOrEmptyPixelsGiveNoBytesAndStampNothing) {
  const auto stamp = std::make_shared<PhotoStamp>(std::vector<uint8_t>(4, 255), std::vector<uint8_t>(4, 255), 1, 1, 0, 0, 1.0f);
  // One byte fewer than 4 x 4 pixels need. A stamp at full strength would turn the first byte into
  // 255, so finding 9 there shows that nothing was written.
  const auto shortPixels = std::make_shared<std::vector<uint8_t>>(4 * 4 * 4 - 1, uint8_t{9});
  PhotoEncoder tooShort(shortPixels, stamp, 4, 4, true);
  tooShort.Run();
  EXPECT_FALSE(tooShort.Bytes());
  EXPECT_EQ((*shortPixels)[0], 9);

  PhotoEncoder none(nullptr, stamp, 4, 4, false);
  none.Run();
  EXPECT_FALSE(none.Bytes());

  // An empty buffer is long enough for 0 x 0 pixels, so the size itself has to be refused.
  PhotoEncoder noSize(std::make_shared<std::vector<uint8_t>>(), nullptr, 0, 0, true);
  noSize.Run();
  EXPECT_FALSE(noSize.Bytes());
}

TEST(PhotoEncoderTest, TheFileIsNamedByPrefixLocalTimeAndFormat) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 2 is March and appears as 03.
  t.tm_year = 2025 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  EXPECT_EQ(PhotoEncoder::FileName("Moonlane", t, false), "Moonlane_20250305_140709.jpg");
  EXPECT_EQ(PhotoEncoder::FileName("Drone", t, true), "Drone_20250305_140709.png");
  EXPECT_EQ(PhotoEncoder::MimeType(false), "image/jpeg");
  EXPECT_EQ(PhotoEncoder::MimeType(true), "image/png");
}

}  // namespace
