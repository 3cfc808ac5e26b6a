/*
 * Handles the renderer colour's fades, the rectangle and canvas lookups, and the hit test shared
 * by canvas graphics. A cross-fade stops the running one, then starts a coroutine that writes
 * rendererColor_ once per step. The hit test asks the canvas groups first and then compares the
 * point with the world corners, which RectTransform brings up to date.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Only the channels asked for move; the others keep the start's.
Color FadeStep(const Color& from, const Color& to, float t, bool useAlpha, bool useRGB) {
  // With alpha only, white to (0, 0, 0, 0) at t = 0.25 gives (1, 1, 1, 0.75).
  Color c = Color::Lerp(from, to, t);
  if (!useRGB) c.r = from.r, c.g = from.g, c.b = from.b;
  if (!useAlpha) c.a = from.a;
  return c;
}

Routine Fade(Graphic* g, Color from, Color to, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    g->SetCanvasRendererColor(FadeStep(from, to, Mathf::Clamp01(elapsed / duration), useAlpha, useRGB));
    co_yield nullptr;
  }
  // With a zero duration the loop is skipped, so nothing divides by zero and this is the only
  // write.
  g->SetCanvasRendererColor(FadeStep(from, to, 1, useAlpha, useRGB));
}

}  // namespace

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  // Stopped before the colour is read, so the new fade starts from wherever the old one had got
  // to, even if it then returns early.
  if (fade_) StopCoroutine(fade_);
  fade_ = Coroutine();
  Color from = rendererColor_;
  if (from == target) return;
  if (!gameObject()->activeInHierarchy()) {
    rendererColor_ = FadeStep(from, target, 1, useAlpha, useRGB);
    return;
  }
  fade_ = StartCoroutine(Fade(this, from, target, duration, ignoreTimeScale, useAlpha, useRGB));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The white RGB is a placeholder: with useRGB false, FadeStep keeps the renderer's current RGB.
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

// Checks only groups and geometry; raycastTarget_ is not read here, so callers must test it
// themselves.
bool Graphic::Raycast(const Vector2& screenPoint) const {
  if (!CanvasGroup::AllowsRaycasts(gameObject())) return false;
  std::array<Vector3, 4> c;
  rectTransform()->GetWorldCorners(c);
  // Corners 0 and 2 span the rectangle when nothing is rotated, which holds for the game's UI.
  float xMin = std::min(c[0].x, c[2].x), xMax = std::max(c[0].x, c[2].x);
  // Taking min and max keeps the bounds ordered when a negative scale swaps the corners.
  float yMin = std::min(c[0].y, c[2].y), yMax = std::max(c[0].y, c[2].y);
  return screenPoint.x >= xMin && screenPoint.x <= xMax && screenPoint.y >= yMin && screenPoint.y <= yMax;
}

}  // namespace engine
