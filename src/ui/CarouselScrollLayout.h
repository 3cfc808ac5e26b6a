#pragma once

#include <utility>
#include <vector>

namespace engine {
class AnimationCurve;
}

namespace CarouselScroll {

enum class CarouselScrollAxis { Vertical = 0, Horizontal = 1 };

/// Where one visible item sits. Centres run along the axis from the view's centre towards later
/// items (rightwards, or downwards on a vertical carousel).
struct CarouselPlacement {
  int Index = 0;
  float Center = 0;
  float Scale = 1;
  /// Size along the axis times Scale.
  float ScaledSize = 0;
  /// 0 at the leading edge of the view, 1 at the trailing edge.
  float NormalizedPosition = 0;
  float CurvePosition = 0;
  /// Index minus the scroll position, in items.
  float DistanceFromFocus = 0;
};

struct CarouselLayoutSettings {
  float ViewportSize = 0;
  /// Focus point along the axis, 0..1 of the view.
  float Focus = 0.5f;
  /// Gap between neighbouring scaled items.
  float Spacing = 0;
  float MinScale = 0.01f;
  int Iterations = 5;
  /// Extra reach beyond each view edge before an item counts as hidden.
  float CullMargin = 0;
  /// Scale by curve position; null scales everything 1.
  const engine::AnimationCurve* ScaleCurve = nullptr;
  bool CurvesFollowFocus = true;
};

/// Lays out items of their own sizes whose scale depends on where they end up: each item's scale
/// is relaxed towards the scale at the centre it gets, a few rounds per item.
class CarouselScrollLayout {
 public:
  static constexpr float Relaxation = 0.7f;
  /// Smallest centre-to-centre distance.
  static constexpr float MinAdvance = 1.0f;

  /// Fills `results` in index order with the visible items; answers the pitch (layout units per
  /// item at the focus).
  static float Solve(const std::vector<float>& sizes, float scroll, const CarouselLayoutSettings& settings,
                     std::vector<CarouselPlacement>& results);
  static float SolveSingle(const std::vector<float>& sizes, float scroll, const CarouselLayoutSettings& settings,
                           std::vector<CarouselPlacement>& results);
  static float SampleScale(float centre, const CarouselLayoutSettings& settings);
  /// Centre distance of item `first` and the one after it.
  static float Gap(const std::vector<float>& sizes, int first, float firstScale, float secondScale,
                   const CarouselLayoutSettings& settings);
  static float Advance(const std::vector<float>& sizes, int from, float fromScale, int to, float toScale,
                       const CarouselLayoutSettings& settings);
  /// Places items from `start` in `direction` (+1 or -1) until they leave the reach.
  static void Walk(const std::vector<float>& sizes, int start, float centre, float scale, int direction, float scroll,
                   const CarouselLayoutSettings& settings, std::vector<CarouselPlacement>& results);
  /// Centre and scale of item `to` next to item `from`.
  static std::pair<float, float> Step(const std::vector<float>& sizes, int from, float fromCentre, float fromScale,
                                      int to, const CarouselLayoutSettings& settings);
  /// Index of the item nearest the centre (the first one the point lies on), -1 without placements.
  static int FindNearest(const std::vector<CarouselPlacement>& placements, float centre);
  static float SizeOf(const std::vector<float>& sizes, int index);
  static float NormalizedOf(float centre, const CarouselLayoutSettings& settings);
  static float CurvePositionOf(float centre, const CarouselLayoutSettings& settings);
  /// Maps a normalised position so that the focus point lands on 0.5 of the curves.
  static float ToCurvePosition(float normalized, float focus, bool followFocus);
};

}  // namespace CarouselScroll
