#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Sets its canvas's scale factor from the screen size, every frame and whenever the screen changes.
class CanvasScaler : public MonoBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Handle(); }

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// Used with ConstantPixelSize.
  float scaleFactor = 1;
  /// Used with ScaleWithScreenSize.
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height, in between on a logarithmic scale.
  float matchWidthOrHeight = 0;

  /// The factor for a screen size (pure rule).
  static float ScaleFor(const Vector2& screen, ScaleMode mode, float constantFactor, const Vector2& reference,
                        ScreenMatchMode match, float matchWidthOrHeight);
  /// Applies the factor to the canvas now.
  void Handle();

 private:
  int screenHandler_ = 0;
};

}  // namespace engine
