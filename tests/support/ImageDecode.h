#pragma once

#include <cstdint>
#include <vector>

namespace test {

// Decoded rows top first, as a viewer shows them; empty when the bytes are not an image.
std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height);  // RGBA
std::vector<uint8_t> DecodeJpeg(const std::vector<uint8_t>& bytes, int& width, int& height);  // RGB

}  // namespace test
