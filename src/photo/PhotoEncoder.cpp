/*
 * Turns one photo's raw pixels into PNG or JPG bytes, stamping the logo into them first. Run does
 * the work and Bytes holds the outcome, with an empty result as the only sign of failure.
 */
#include "photo/PhotoEncoder.h"

#include <span>
#include <utility>

#include "engine/core/Format.h"
#include "engine/render/ImageFile.h"

namespace Corvane::Drone::PostFX {

PhotoEncoder::PhotoEncoder(std::shared_ptr<std::vector<uint8_t>> pixels, std::shared_ptr<const PhotoStamp> stamp,
                           int width, int height, bool png, int quality)
    : _pixels(std::move(pixels)),
      _stamp(std::move(stamp)),
      _width(width),
      _height(height),
      _png(png),
      _quality(quality) {}

void PhotoEncoder::Run() {
  // Cleared first so that a failed rerun does not leave the earlier file behind.
  _bytes.reset();
  if (!_pixels || _width <= 0 || _height <= 0) return;
  // 64-bit: a 4x shot's byte count is fine, but width * height * 4 of a bad size is not.
  const unsigned long long need = static_cast<unsigned long long>(_width) * static_cast<unsigned long long>(_height) * 4ULL;
  // A short buffer is refused before stamping, so its pixels stay untouched.
  if (_pixels->size() < need) return;
  if (!_stamped) {
    if (_stamp) _stamp->ApplyTo(*_pixels, _width, 4);
    // The stamp is drawn into the shared pixels themselves, so a second pass would apply it twice.
    _stamped = true;
  }
  // A larger buffer is accepted, but only the bytes the image needs are encoded.
  const std::span<const uint8_t> rgba(_pixels->data(), static_cast<std::size_t>(need));
  engine::render::EncodedImage image = _png ? engine::render::ImageFile::EncodeToPNG(rgba, _width, _height)
                                            : engine::render::ImageFile::EncodeToJPG(rgba, _width, _height, _quality);
  if (image.ok() && !image.bytes.empty()) _bytes = std::move(image.bytes);
}

std::string PhotoEncoder::FileName(std::string_view prefix, const std::tm& localTime, bool png) {
  return engine::Format("{0}_{1:yyyyMMdd_HHmmss}.{2}", std::string(prefix), localTime,
                        std::string(png ? "png" : "jpg"));
}

}  // namespace Corvane::Drone::PostFX
