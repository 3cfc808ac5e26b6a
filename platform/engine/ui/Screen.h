#pragma once

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

namespace engine {

/// Orientation of the display, as the engine numbers it.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

/// The display: size in pixels, the safe area free of notches, the orientation. Headless, so
/// tests and the program set them; the default is a 1920 x 1080 landscape display.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  /// The part of the display free of notches and rounded corners, in pixels (the full screen by default).
  static Rect safeArea();
  static ScreenOrientation orientation();

  /// Changes the size; the safe area becomes the full screen again.
  static void SetResolution(int width, int height);
  static void SetSafeArea(const Rect& area);
  static void SetOrientation(ScreenOrientation orientation);
  static void SetDpi(float dpi);

  /// Which orientations auto-rotation may turn to (all allowed by default).
  static bool autorotateToPortrait();
  static bool autorotateToPortraitUpsideDown();
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static void SetAutorotateToPortrait(bool allowed);
  static void SetAutorotateToPortraitUpsideDown(bool allowed);
  static void SetAutorotateToLandscapeLeft(bool allowed);
  static void SetAutorotateToLandscapeRight(bool allowed);

  /// Raised after any of the values above changed (canvases refit themselves on it).
  static Event<>& changed();
};

}  // namespace engine
