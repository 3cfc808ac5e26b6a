/*
 * Checks encoding of RGBA pixels to PNG and JPEG, and saving them to disk. A synthetic image is
 * encoded, decoded again by the test decoders and compared; pixel buffers start at the bottom row
 * while image files start at the top, so the comparisons flip the rows. The saving tests compare
 * the file with what the encoder returns for the same input, then look through the temporary
 * folder for anything left behind.
 */
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "scenarios/TempDir.h"
#include "support/ImageDecode.h"

namespace {

using engine::render::EncodedImage;
using engine::render::ImageFile;
using engine::render::PixelBuffer;

// Bottom rows blue, top rows red, with a gradient across in green; alpha counts the rows.
PixelBuffer TwoBands(int width, int height) {
  PixelBuffer image(width, height);
  auto rgba = image.rgba();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
      const bool top = y >= height / 2;
      p[0] = top ? 255 : 0;
      // Divides by width - 1, so the image must be at least 2 wide. At width 7, x = 0, 3 and 6
      // give 0, 127 and 255.
      p[1] = static_cast<uint8_t>(x * 255 / (width - 1));
      p[2] = top ? 0 : 255;
      // Rows inside one band have the same colours, so alpha is what tells them apart and exposes
      // two swapped rows.
      p[3] = static_cast<uint8_t>(255 - y);
    }
  return image;
}

using test::DecodeJpeg;
using test::DecodePng;

// Binary mode and stream buffer iterators keep every byte, including whitespace and line ends. A
// file that does not open gives an empty vector, which then fails the comparison with the encoded
// bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageFileTest, PngHoldsEveryPixelWithTheTopRowFirst) {
  PixelBuffer image = TwoBands(7, 4);
  EncodedImage png = ImageFile::EncodeToPNG(image.rgba(), 7, 4);
  ASSERT_TRUE(png.ok()) << png.error;
  int width = 0, height = 0;
  std::vector<uint8_t> decoded = DecodePng(png.bytes, width, height);
  ASSERT_EQ(width, 7);
  ASSERT_EQ(height, 4);
  for (int row = 0; row < 4; ++row) {
    // Decoded row 0 is the top, which is buffer row 3 of 4. PNG is lossless, so all 28 bytes of a
    // row must match exactly.
    const uint8_t* want = &image.rgba()[static_cast<size_t>((3 - row) * 7 * 4)];
    EXPECT_EQ(std::memcmp(&decoded[static_cast<size_t>(row * 7 * 4)], want, 7 * 4), 0) << "row " << row;
  }
}

TEST(ImageFileTest, JpegKeepsTheColoursNearlyWithTheTopRowFirst) {
  PixelBuffer image = TwoBands(32, 32);
  EncodedImage jpg = ImageFile::EncodeToJPG(image.rgba(), 32, 32, 95);
  ASSERT_TRUE(jpg.ok()) << jpg.error;
  int width = 0, height = 0;
  std::vector<uint8_t> decoded = DecodeJpeg(jpg.bytes, width, height);
  ASSERT_EQ(width, 32);
  ASSERT_EQ(height, 32);
  // Decoded JPEG pixels have three bytes and no alpha. Rows 4 and 27 lie well away from the band
  // edge between rows 15 and 16, where lossy compression may blend red and blue; the limits of 230
  // and 25 allow for the remaining loss.
  const uint8_t* top = &decoded[static_cast<size_t>((4 * 32 + 16) * 3)];
  const uint8_t* bottom = &decoded[static_cast<size_t>((27 * 32 + 16) * 3)];
  EXPECT_GT(top[0], 230);
  EXPECT_LT(top[2], 25);
  EXPECT_LT(bottom[0], 25);
  EXPECT_GT(bottom[2], 230);
}

TEST(ImageFileTest, PixelsThatDoNotMatchTheSizeAreAnErrorWithNoBytes) {
  std::vector<uint8_t> pixels(4 * 4 * 4, 200);
  struct Case {
    size_t bytes;
    int width, height;
  };
  // A 4x4 image needs 64 bytes. The cases are a zero width, a negative height, one byte too few,
  // 64 bytes where 5x4 needs 80, and no bytes at all.
  for (const Case& c : {Case{pixels.size(), 0, 4}, Case{pixels.size(), 4, -1}, Case{pixels.size() - 1, 4, 4},
                        Case{pixels.size(), 5, 4}, Case{0, 4, 4}}) {
    std::span<const uint8_t> given(pixels.data(), c.bytes);
    for (const EncodedImage& result :
         {ImageFile::EncodeToPNG(given, c.width, c.height), ImageFile::EncodeToJPG(given, c.width, c.height)}) {
      EXPECT_FALSE(result.ok()) << c.width << "x" << c.height << " " << c.bytes;
      EXPECT_TRUE(result.bytes.empty());
    }
  }
}

TEST(ImageFileTest, SavingWritesTheWholeFileAndNothingBeside) {
  test::TempDir dir("image-file");
  PixelBuffer image = TwoBands(16, 8);
  const auto png = dir.path() / "shot.png";
  const auto jpg = dir.path() / "shot.jpg";
  EXPECT_EQ(ImageFile::SavePNG(png, image), "");
  EXPECT_EQ(ImageFile::SaveJPG(jpg, image, 80), "");
  EXPECT_EQ(ReadFile(png), ImageFile::EncodeToPNG(image.rgba(), 16, 8).bytes);
  // The quality must be the same 80 as in the save, or the bytes would differ.
  EXPECT_EQ(ReadFile(jpg), ImageFile::EncodeToJPG(image.rgba(), 16, 8, 80).bytes);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before comparing. A leftover
  // temporary file would appear here as a third name.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{"shot.jpg", "shot.png"}));
}

TEST(ImageFileTest, AFileThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  test::TempDir dir("image-file");
  PixelBuffer image = TwoBands(16, 8);
  const auto missing = dir.path() / "no such folder";
  for (const std::string& error :
       {ImageFile::SavePNG(missing / "shot.png", image), ImageFile::SaveJPG(missing / "shot.jpg", image)}) {
    EXPECT_NE(error.find("Could not write"), std::string::npos) << error;
  }
  // Saving must not create the missing parent folder.
  EXPECT_FALSE(std::filesystem::exists(missing));
  // An image with no pixels is refused before any file is made.
  EXPECT_NE(ImageFile::SavePNG(dir.path() / "empty.png", PixelBuffer()), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
