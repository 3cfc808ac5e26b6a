#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

/// Anchors a panel to the part of the display free of notches and rounded corners, and refits it
/// when the display turns or resizes.
class SafeAreaFix : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;

  void OnEnable() override;
  void OnDisable() override;

  /// The safe area as fractions of the screen, shared by every panel.
  static void CalculateValues();
  void SetValues();
  void OnOrientationChange(engine::ScreenOrientation orientation);
  void OnResolutionChange(engine::Vector2 size);

  static engine::Vector2 safeAreaMin();
  static engine::Vector2 safeAreaMax();
};
