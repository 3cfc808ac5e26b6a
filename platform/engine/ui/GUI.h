#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

/// The passes of the immediate-mode interface: each frame every drawer runs once to lay out and
/// once to paint.
enum class GUIEventType { Repaint = 7, Layout = 8 };

struct GUIStyle {
  int fontSize = 0;  // 0: the skin's size
  bool bold = false;
  bool wordWrap = false;
};

/// A control as drawn in a repaint pass: its rectangle before the scale, its text and style.
struct GUIControl {
  enum class Kind { Box, Label, Button };
  Kind kind = Kind::Label;
  Rect rect;
  std::string text;
  GUIStyle style;
  float scale = 1;
};

/// The immediate-mode interface, headless: drawers run after the cameras render each frame, and
/// the controls of the repaint pass are recorded. Nothing clicks its buttons, so they return false.
class GUI {
 public:
  static void Box(const Rect& rect, std::string_view text);
  static void Label(const Rect& rect, std::string_view text, const GUIStyle& style = {});
  static bool Button(const Rect& rect, std::string_view text);

  /// A uniform scale of what is drawn; back to 1 for each drawer.
  static float scale();
  static void SetScale(float scale);
  /// The pass being drawn.
  static GUIEventType currentEvent();

  static int AddDrawer(std::function<void()> draw);
  static void RemoveDrawer(int id);
  /// The controls of the last repaint pass, in drawing order.
  static const std::vector<GUIControl>& drawn();
  /// Runs both passes of every drawer; the player loop calls it each frame.
  static void DrawFrame();
};

}  // namespace engine
