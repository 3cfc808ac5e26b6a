#pragma once

#include "photo/PhotoWatermarkSettings.h"

/// Where and how large the logo lands on a photo of a given size.
class PhotoWatermark {
 public:
  /// Local z of the watermark camera, and the rig's local position under its owner.
  static constexpr float OffscreenDepth = -5;
  static constexpr float OffscreenOriginY = -10000;

  struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };

  /// True when the settings draw something: a sprite that is set or a text that is not empty,
  /// at an opacity above 0.
  static bool HasLogo(const PhotoWatermarkSettings& settings);
  /// The logo box in photo pixels: at least 8 per side, at most the photo's side.
  static Size BoxSize(int photoWidth, int photoHeight, const PhotoWatermarkSettings& settings);
  /// The box's lower-left corner, counted from the photo's left column and bottom row.
  static Point Origin(int photoWidth, int photoHeight, Size box, const PhotoWatermarkSettings& settings);
  /// Renders per side: 1, 2 or 4, lowered until the enlarged box fits the texture limit.
  static int SupersampleFactor(int supersample, Size box, int maxTextureSize);
};
