/*
 * Decides whether there is a logo to draw and computes its box, its corner and its render factor
 * in whole numbers. The box has to come first, since the corner and the factor both depend on it.
 * Nothing is stored here; the results follow from the arguments.
 */
#include "photo/PhotoWatermark.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Drone::PostFX {

namespace {

// In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2. The range is
// tested before the cast, which is undefined for values an int can't hold.
int RoundToInt(float v) {
  const double r = std::nearbyint(static_cast<double>(v));
  if (!(r > -2147483648.0)) return 0;  // NaN and huge negatives
  if (r > 2147483647.0) return 2147483647;
  return static_cast<int>(r);
}

}  // namespace

bool PhotoWatermark::HasLogo(const PhotoWatermarkSettings& settings) {
  const bool hasSprite = settings.useSprite && settings.sprite != nullptr;
  const bool hasText = settings.useText && !settings.text.empty();
  return (hasSprite || hasText) && settings.opacity > 0;
}

PhotoWatermark::Size PhotoWatermark::BoxSize(int photoWidth, int photoHeight, const PhotoWatermarkSettings& settings) {
  const int w = RoundToInt(settings.sizePercent.x * static_cast<float>(photoWidth));
  const int h = RoundToInt(settings.sizePercent.y * static_cast<float>(photoHeight));
  return {std::min(std::max(w, 8), photoWidth), std::min(std::max(h, 8), photoHeight)};
}

// With a 1920x1080 photo, size 0.22 x 0.08 and margins 0.03, the box is 422x86 and the margins 58
// and 32. BottomRight then gives x = 1498 - 58 = 1440, y = 32.
PhotoWatermark::Point PhotoWatermark::Origin(int photoWidth, int photoHeight, Size box,
                                             const PhotoWatermarkSettings& settings) {
  const int marginX = RoundToInt(settings.marginPercent.x * static_cast<float>(photoWidth));
  const int marginY = RoundToInt(settings.marginPercent.y * static_cast<float>(photoHeight));
  const int freeX = photoWidth - box.width;
  const int top = photoHeight - box.height - marginY;
  int x = freeX / 2;
  int y = marginY;
  switch (settings.position) {
    case LogoPosition::TopLeft: x = marginX; y = top; break;
    case LogoPosition::TopCenter: y = top; break;
    case LogoPosition::TopRight: x = freeX - marginX; y = top; break;
    case LogoPosition::BottomLeft: x = marginX; break;
    case LogoPosition::BottomCenter: break;
    case LogoPosition::BottomRight: x = freeX - marginX; break;
  }
  // A margin larger than the free space, or a negative one, still leaves the box inside the photo.
  x = std::clamp(x, 0, std::max(freeX, 0));
  y = std::clamp(y, 0, std::max(photoHeight - box.height, 0));
  return {x, y};
}

// A request of 3 counts as 2. For a 3000x400 box and a limit of 8192, factor 4 needs 12000 and is
// dropped to 2, which needs 6000.
int PhotoWatermark::SupersampleFactor(int supersample, Size box, int maxTextureSize) {
  int s = supersample >= 4 ? 4 : supersample < 2 ? 1 : 2;
  if (s == 1) return 1;
  const auto tooLarge = [&](int f) {
    return static_cast<long long>(box.width) * f > maxTextureSize ||
           static_cast<long long>(box.height) * f > maxTextureSize;
  };
  while (s > 1 && tooLarge(s)) s = s == 4 ? 2 : 1;
  return s;
}

}  // namespace Corvane::Drone::PostFX
