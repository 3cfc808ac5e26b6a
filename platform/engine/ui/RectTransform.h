#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The 2D layout of a UI object, added next to its Transform. The rectangle is placed in the parent's
/// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), the pivot's offset
/// from the anchor reference point (`anchoredPosition`) and the size beyond the anchor span
/// (`sizeDelta`). Every change writes the x and y of the Transform's local position (z, rotation and
/// scale stay the Transform's), so world corners come from the ordinary transform chain. Without a
/// parent RectTransform the parent rectangle is empty: the anchored position is then the local position.
/// Move UI objects through this component, not through Transform::SetLocalPosition.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  /// The object's RectTransform, added when missing.
  static RectTransform* Ensure(GameObject* object);

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetPivot(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  /// Sets the size along an axis, keeping the anchors (sizeDelta takes up the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge, at `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// The rectangle in local space: x, y of its lower-left corner relative to the pivot, and its size.
  Rect rect() const;
  /// Corners in local space: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  /// The same corners in world space (screen pixels under an overlay canvas).
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;
  /// World position of the pivot.
  Vector3 position() const;
  /// A world point (z ignored) in this rectangle's local 2D space.
  Vector2 WorldToLocal(const Vector2& world) const;
  /// The parent object's RectTransform, or null.
  RectTransform* parentRect() const;

  /// Re-parents the object. With `worldPositionStays` the anchored position changes so that the pivot
  /// stays where it is; otherwise the layout values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = false);
  /// Writes the local positions of this rectangle and every rectangle below it (layout rebuild).
  void ForceUpdateRectTransforms();

  /// Raised when the rectangle's size changes (through this object or a parent).
  Event<>& dimensionsChanged() { return dimensionsChanged_; }

 private:
  void Changed();
  void Apply();
  /// Where the pivot sits in the parent's local space for a zero anchored position.
  Vector2 AnchorReference() const;
  void SyncAncestors() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 lastSize_{-1, -1};
  Event<> dimensionsChanged_;
};

}  // namespace engine
