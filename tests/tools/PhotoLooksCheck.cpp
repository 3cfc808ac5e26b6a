// Checks that photos taken through different looks differ, and that a photo of a palette look
// keeps to its colours outside the logo.
// Usage: photo_looks_check [--palette FILE COLOURS] FILE FILE...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/ImageDecode.h"

namespace {

struct Photo {
  std::string name;
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;

  // Rows lie one after another without padding: in an RGBA photo 100 wide, pixel (2, 1) starts at
  // byte (100 + 2) * 4 = 408.
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
};

// Keeps only the file name, without its folder, which is what the palette name is compared with
// later. The channel count must match what each decoder returns, or At would read the wrong
// pixels.
bool Load(const std::filesystem::path& path, Photo& photo) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  photo.name = path.filename().string();
  const bool png = path.extension() == ".png";
  photo.pixels = png ? test::DecodePng(bytes, photo.width, photo.height) : test::DecodeJpeg(bytes, photo.width, photo.height);
  photo.channels = png ? 4 : 3;
  if (photo.pixels.empty()) std::fprintf(stderr, "photo_looks_check: %s does not decode\n", photo.name.c_str());
  return !photo.pixels.empty();
}

// The mean difference per colour channel, the larger photo sampled at the smaller one's pixels.
double MeanDifference(const Photo& a, const Photo& b) {
  const Photo& small = a.width <= b.width ? a : b;
  const Photo& large = a.width <= b.width ? b : a;
  double sum = 0;
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      const uint8_t* p = small.At(x, y);
      // Scales the position in whole numbers: from 320 to 640 wide, x = 319 reads column 638. As x
      // is below small.width, the result stays below large.width.
      const uint8_t* q = large.At(static_cast<int>(static_cast<long long>(x) * large.width / small.width),
                                  static_cast<int>(static_cast<long long>(y) * large.height / small.height));
      // Compares red, green and blue and skips alpha, so a PNG can be set against a JPEG.
      for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
    }
  return sum / (3.0 * small.width * small.height);
}

// The logo sits in the bottom right corner, over whatever look the photo has.
bool InLogoCorner(const Photo& photo, int x, int y) { return x * 10 >= photo.width * 7 && y * 100 >= photo.height * 85; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<Photo> photos;
  std::string palette;
  size_t colours = 0;
  for (int i = 1; i < argc; ++i) {
    // The option takes the next two arguments and only notes the file's name. The photo itself
    // must also be listed among the files to be loaded and checked.
    if (std::strcmp(argv[i], "--palette") == 0 && i + 2 < argc) {
      palette = std::filesystem::path(argv[i + 1]).filename().string();
      colours = std::strtoul(argv[i + 2], nullptr, 10);
      i += 2;
      continue;
    }
    Photo photo;
    if (!Load(argv[i], photo)) return 1;
    photos.push_back(std::move(photo));
  }
  if (photos.size() < 2) {
    std::fprintf(stderr, "usage: photo_looks_check [--palette FILE COLOURS] FILE FILE...\n");
    return 2;
  }
  // A failed comparison is remembered instead of ending the run, so the remaining pairs and the
  // palette are still printed.
  int status = 0;
  for (size_t i = 0; i < photos.size(); ++i)
    for (size_t j = i + 1; j < photos.size(); ++j) {
      // Every pair is compared once, and a mean below 2 levels out of 255 counts as the same look.
      const double difference = MeanDifference(photos[i], photos[j]);
      std::printf("photo_looks_check: %s and %s differ by %.1f a channel\n", photos[i].name.c_str(),
                  photos[j].name.c_str(), difference);
      // Two looks of the same view differ far more than a JPEG's rounding does.
      if (difference < 2) status = 1;
    }
  for (const Photo& photo : photos) {
    if (photo.name != palette) continue;
    std::set<uint32_t> seen;
    for (int y = 0; y < photo.height; ++y)
      for (int x = 0; x < photo.width; ++x) {
        // In a photo of 1000 by 800 this leaves out x from 700 and y from 680, where the logo's
        // own colours would add to the count.
        if (InLogoCorner(photo, x, y)) continue;
        const uint8_t* p = photo.At(x, y);
        // Packs the colour as 0xRRGGBB, so 255, 128, 0 becomes ff8000 and the set lists each
        // colour once in ascending order.
        seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
      }
    std::printf("photo_looks_check: %s holds %zu colours outside the logo:", photo.name.c_str(), seen.size());
    for (uint32_t colour : seen) std::printf(" #%06x", colour);
    std::printf("\n");
    // The given number is an upper limit; a photo that uses fewer colours passes.
    if (seen.size() > colours) status = 1;
  }
  // Without this a mistyped palette name would match no photo, and the run could succeed with the
  // colours never counted.
  if (!palette.empty() && std::none_of(photos.begin(), photos.end(), [&](const Photo& p) { return p.name == palette; })) {
    std::fprintf(stderr, "photo_looks_check: the palette photo %s is not among the photos\n", palette.c_str());
    status = 1;
  }
  return status;
}
