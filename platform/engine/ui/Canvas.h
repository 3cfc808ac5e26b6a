#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a UI tree. A root screen-space canvas drives its own RectTransform: it covers the
/// screen, with a size of the screen divided by the scale factor and a local scale of the factor, so
/// world space under it is screen pixels (origin bottom-left). Headless: there is no camera, so a
/// screen-space camera canvas is placed like an overlay. A nested canvas takes the root's scale factor.
class Canvas : public MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  /// The root canvas's factor for a nested canvas.
  float scaleFactor() const;
  /// Values of 0 or below are ignored, as in the engine.
  void SetScaleFactor(float factor);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

  /// True when no canvas lies above this one.
  bool isRootCanvas() const;
  /// The topmost canvas above (this one when it is the root).
  Canvas* rootCanvas() const;
  /// The sorting order that decides what draws on top: own with override sorting or at the root, else the parent canvas's.
  int renderOrder() const;

  RectTransform* rectTransform() const;
  /// Refits a root screen-space canvas to the screen.
  void Refresh();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float referencePixelsPerUnit_ = 100;
  int screenHandler_ = 0;
};

}  // namespace engine
