// Checks a photo the program saved: its name follows the game's pattern, and it decodes at the
// size the program printed. Usage: photo_check FILE WIDTH HEIGHT
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ImageDecode.h"

namespace {

// "Moonlane_" then yyyyMMdd, "_", HHmmss and ".jpg" or ".png".
bool FollowsThePattern(const std::string& name) {
  const std::string prefix = "Moonlane_";
  // The length is checked first, 9 + 8 + 1 + 6 + 4 = 28 characters, so the indexing and substr
  // below stay inside the name.
  if (name.size() != prefix.size() + 8 + 1 + 6 + 4 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = 0; i < 15; ++i) {
    const char c = name[prefix.size() + i];
    // Index 8 is the underscore between date and time; 0 to 7 and 9 to 14 must be digits. Only the
    // shape counts, so a month of 13 would pass.
    if (i == 8 ? c != '_' : (c < '0' || c > '9')) return false;
  }
  const std::string extension = name.substr(name.size() - 4);
  return extension == ".jpg" || extension == ".png";
}

}  // namespace

// Exits with 2 for wrong usage, 1 for a failed check and 0 when the photo passes.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: photo_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  const std::filesystem::path path = argv[1];
  // Text that is not a number becomes 0, which cannot match the size of a photo with pixels.
  const int wantWidth = std::atoi(argv[2]), wantHeight = std::atoi(argv[3]);
  const std::string name = path.filename().string();
  // Comes before decoding, so past this point the extension is .jpg or .png and anything but .png
  // can go to the JPEG decoder.
  if (!FollowsThePattern(name)) {
    std::fprintf(stderr, "photo_check: %s is not named prefix_yyyyMMdd_HHmmss.jpg or .png\n", name.c_str());
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int width = 0, height = 0;
  const bool png = path.extension() == ".png";
  const std::vector<uint8_t> pixels = png ? test::DecodePng(bytes, width, height) : test::DecodeJpeg(bytes, width, height);
  if (pixels.empty()) {
    std::fprintf(stderr, "photo_check: %s does not decode\n", name.c_str());
    return 1;
  }
  if (width != wantWidth || height != wantHeight) {
    std::fprintf(stderr, "photo_check: %s is %dx%d, expected %dx%d\n", name.c_str(), width, height, wantWidth, wantHeight);
    return 1;
  }
  std::printf("photo_check: %s decodes at %dx%d\n", name.c_str(), width, height);
  return 0;
}
