/*
 * Works out a scale factor from the screen size and settings and hands it to the root canvas on
 * the same object. Enabling, screen changes and the frame update share one path; a missing or
 * nested canvas is left alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

void CanvasScaler::OnEnable() {
  screenHandler_ = Screen::changed().AddHandler([this] { Handle(); });
  Handle();
}

void CanvasScaler::OnDisable() { Screen::changed().RemoveHandler(screenHandler_); }

float CanvasScaler::ScaleFor(const Vector2& screen, ScaleMode mode, float constantFactor, const Vector2& reference,
                             ScreenMatchMode match, float matchWidthOrHeight) {
  if (mode == ScaleMode::ConstantPixelSize) return constantFactor;
  // Without a usable reference size the ratios below would divide by zero.
  if (!(reference.x > 0) || !(reference.y > 0)) return 1;
  float w = screen.x / reference.x, h = screen.y / reference.y;
  switch (match) {
    case ScreenMatchMode::Expand:
      return std::min(w, h);
    case ScreenMatchMode::Shrink:
      return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blend in log space so that half-way between width and height is the geometric mean.
      float logW = std::log2(w), logH = std::log2(h);
      // A 1600 x 600 screen against 800 x 600 gives ratios 2 and 1; a match of 0.5 yields about
      // 1.41, where a plain average would give 1.5.
      return std::pow(2.0f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
    }
  }
}

void CanvasScaler::Handle() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  float factor = ScaleFor(screen, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight);
  // This runs every frame, so an unchanged factor must not refit the canvas.
  if (factor != canvas->scaleFactor()) canvas->SetScaleFactor(factor);
}

}  // namespace engine
