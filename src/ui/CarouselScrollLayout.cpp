/*
 * Computes centres and scales for the items around a fractional scroll position, keeping no state
 * between calls. An item's scale depends on its centre and its centre on its scale, so both are
 * approached by repeated relaxation. Solve settles the two neighbours straddling the focus, then
 * Walk goes outwards from each of them, using Step to place one item beside the last. A single
 * item has no neighbour and takes its own path.
 */
#include "ui/CarouselScrollLayout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/math/AnimationCurve.h"

namespace CarouselScroll {

float CarouselScrollLayout::SizeOf(const std::vector<float>& sizes, int index) {
  // An index outside the list or a negative size counts as 0.
  if (index < 0 || index >= static_cast<int>(sizes.size())) return 0;
  return std::max(sizes[static_cast<size_t>(index)], 0.0f);
}

float CarouselScrollLayout::NormalizedOf(float centre, const CarouselLayoutSettings& settings) {
  // Needs a positive viewport, which Solve checks; with 400, a centre of -200 gives 0 and 200
  // gives 1.
  return centre / settings.ViewportSize + 0.5f;
}

float CarouselScrollLayout::ToCurvePosition(float normalized, float focus, bool followFocus) {
  if (!followFocus) return normalized;
  // Each side of the focus is stretched separately onto half the curve: with focus 0.25, 0.125
  // gives 0.25 and 0.625 gives 0.75. The checks on focus keep both divisions away from zero.
  if (focus > 0 && normalized < focus) return 0.5f * normalized / focus;
  if (focus < 1) return 0.5f + 0.5f * (normalized - focus) / (1 - focus);
  return 0.5f * normalized;
}

float CarouselScrollLayout::CurvePositionOf(float centre, const CarouselLayoutSettings& settings) {
  return ToCurvePosition(NormalizedOf(centre, settings), settings.Focus, settings.CurvesFollowFocus);
}

float CarouselScrollLayout::SampleScale(float centre, const CarouselLayoutSettings& settings) {
  float scale = settings.ScaleCurve ? settings.ScaleCurve->Evaluate(CurvePositionOf(centre, settings)) : 1.0f;
  return std::max(scale, settings.MinScale);
}

float CarouselScrollLayout::Advance(const std::vector<float>& sizes, int from, float fromScale, int to, float toScale,
                                    const CarouselLayoutSettings& settings) {
  // Sizes 100 and 80 at scales 1 and 0.5 with spacing 10 give 10 + 50 + 20 = 80. The floor keeps
  // centres advancing even with a strongly negative spacing.
  return std::max(settings.Spacing + SizeOf(sizes, from) * 0.5f * fromScale + SizeOf(sizes, to) * 0.5f * toScale,
                  MinAdvance);
}

float CarouselScrollLayout::Gap(const std::vector<float>& sizes, int first, float firstScale, float secondScale,
                                const CarouselLayoutSettings& settings) {
  return Advance(sizes, first, firstScale, first + 1, secondScale, settings);
}

std::pair<float, float> CarouselScrollLayout::Step(const std::vector<float>& sizes, int from, float fromCentre,
                                                   float fromScale, int to, const CarouselLayoutSettings& settings) {
  const float sign = to > from ? 1.0f : -1.0f;
  // The neighbour's scale is the first guess. Each round closes 0.7 of the difference, so against
  // a steady sample five rounds leave about 0.24% of it.
  float scale = fromScale;
  for (int i = 0; i < settings.Iterations; ++i) {
    float at = fromCentre + sign * Advance(sizes, from, fromScale, to, scale, settings);
    scale += Relaxation * (SampleScale(at, settings) - scale);
  }
  // The distance is computed again from the final scale, so the centre and scale returned fit each
  // other.
  return {fromCentre + sign * Advance(sizes, from, fromScale, to, scale, settings), scale};
}

void CarouselScrollLayout::Walk(const std::vector<float>& sizes, int start, float centre, float scale, int direction,
                                float scroll, const CarouselLayoutSettings& settings,
                                std::vector<CarouselPlacement>& results) {
  const int n = static_cast<int>(sizes.size());
  const float reach = settings.ViewportSize * 0.5f + settings.CullMargin;
  int index = start;
  for (int round = 0; round < n; ++round) {
    const float half = SizeOf(sizes, index) * 0.5f * scale;
    // With a viewport of 400 and a margin of 20 the reach is 220: centre 240 with half size 30
    // begins at 210 and is kept, while centre 260 begins at 230 and ends a forward walk.
    if (-reach < centre + half && centre - half < reach) {
      results.push_back({index, centre, scale, 2 * half, NormalizedOf(centre, settings),
                         CurvePositionOf(centre, settings), static_cast<float>(index) - scroll});
    } else if (direction < 0 ? centre + half < -reach : centre - half > reach) {
      // Only leaving the reach in the walking direction stops the walk; an item hidden on the
      // other side is passed over, since later ones may still be visible.
      break;
    }
    const int next = index + direction;
    if (next < 0 || next >= n) break;
    std::tie(centre, scale) = Step(sizes, index, centre, scale, next, settings);
    index = next;
  }
}

float CarouselScrollLayout::SolveSingle(const std::vector<float>& sizes, float scroll,
                                        const CarouselLayoutSettings& settings,
                                        std::vector<CarouselPlacement>& results) {
  const float focus = settings.ViewportSize * (settings.Focus - 0.5f);
  const float size = SizeOf(sizes, 0);
  // The lone item's own scaled size plus spacing stands in for the distance to a neighbour.
  auto pitchOf = [&](float scale) { return std::max(scale * size + settings.Spacing, MinAdvance); };
  float scale = SampleScale(focus, settings);
  for (int i = 0; i < settings.Iterations; ++i)
    scale += Relaxation * (SampleScale(focus - pitchOf(scale) * scroll, settings) - scale);
  const float pitch = pitchOf(scale);
  const float centre = focus - pitch * scroll;
  results.push_back({0, centre, scale, scale * size, NormalizedOf(centre, settings), CurvePositionOf(centre, settings),
                     -scroll});
  return pitch;
}

float CarouselScrollLayout::Solve(const std::vector<float>& sizes, float scroll,
                                  const CarouselLayoutSettings& settings, std::vector<CarouselPlacement>& results) {
  results.clear();
  const int n = static_cast<int>(sizes.size());
  // Written as a negation so that a NaN viewport is refused too.
  if (n == 0 || !(settings.ViewportSize > 0)) return 1;
  if (n == 1) return SolveSingle(sizes, scroll, settings, results);
  const float focus = settings.ViewportSize * (settings.Focus - 0.5f);
  // Clamped before the cast: the pair straddling the focus always exists.
  const float floored = std::clamp(std::floor(scroll), 0.0f, static_cast<float>(n - 2));
  // Five items at scroll 2.25 give start 2 and f 0.25; at scroll 4 start is 3 and f is 1, which
  // puts the last item on the focus. A NaN passes through the clamp and must not be cast, so it
  // becomes 0.
  const int start = std::isfinite(floored) ? static_cast<int>(floored) : 0;
  const float f = scroll - static_cast<float>(start);
  float first = SampleScale(focus, settings);
  float second = first;
  for (int i = 0; i < settings.Iterations; ++i) {
    const float gap = Gap(sizes, start, first, second, settings);
    first += Relaxation * (SampleScale(focus - f * gap, settings) - first);
    second += Relaxation * (SampleScale(focus + (1 - f) * gap, settings) - second);
  }
  const float pitch = Gap(sizes, start, first, second, settings);
  Walk(sizes, start, focus - f * pitch, first, -1, scroll, settings, results);
  // The backward walk lists items from the focus outwards; reversing them before the forward walk
  // appends keeps the results in index order.
  std::reverse(results.begin(), results.end());
  Walk(sizes, start + 1, focus + (1 - f) * pitch, second, +1, scroll, settings, results);
  return pitch;
}

int CarouselScrollLayout::FindNearest(const std::vector<CarouselPlacement>& placements, float centre) {
  int nearest = -1;
  float best = 0;
  for (const CarouselPlacement& p : placements) {
    const float distance = std::fabs(p.Center - centre);
    if (nearest < 0 || distance < best) {
      nearest = p.Index;
      best = distance;
    }
    // An item covering the point wins at once, even if a later, overlapping one is nearer: with
    // centres 0 and 60 and sizes 100, point 45 gives the first.
    if (distance <= p.ScaledSize * 0.5f) return p.Index;
  }
  return nearest;
}

}  // namespace CarouselScroll
