#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/math/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {



/// A scroll view: dragging or the wheel moves `content` (by its anchored position) inside the view
/// (the viewport, else the scroll view's own rectangle). Clamped keeps the content over the view,
/// Elastic lets it overshoot and springs it back with `elasticity` as smooth time, and after a drag
/// the content coasts with `decelerationRate` per second of unscaled time.
class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;

  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  /// Stops coasting at once.
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool dragging() const { return dragging_; }

  /// 0 at the left (bottom) end of the content, 1 at the right (top) end.
  Vector2 normalizedPosition() const;
  /// Moves the content so each axis reads the given value (both axes, whatever `horizontal` and
  /// `vertical` say); an axis that moves stops coasting.
  void SetNormalizedPosition(const Vector2& position);

  /// The rectangle the content scrolls in.
  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

  /// Raised with the normalized position whenever the content moved.
  UiEvent<Vector2> onValueChanged;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  static float RubberDelta(float overStretching, float viewSize);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  bool dragging_ = false;
};

}  // namespace engine
