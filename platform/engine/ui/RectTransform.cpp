/*
 * Keeps anchors, pivot, anchored position and size delta as the source values and derives the
 * Transform's local x and y from them. Setters that can affect size or layout go through Changed,
 * which repositions this rectangle, reports a size change and recurses into the children that
 * depend on it. World-space reads first call SyncAncestors, so although const they write local
 * positions up the chain.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Without a parent rectangle the anchors span nothing, and the size is just sizeDelta_.
Vector2 ParentSize(const RectTransform* parent) { return parent ? parent->rect().size() : Vector2::zero(); }

}  // namespace

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  auto* rt = object->AddComponent<RectTransform>();
  rt->Changed();
  return rt;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // Size does not depend on this value, so children keep their local positions and Apply is
  // enough.
  anchoredPosition_ = v;
  Apply();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  Changed();
}

// Moves the lower-left corner and keeps the upper-right one. At pivot 0.5 and width 100, moving it
// by 10 gives width 90 and shifts the position by 5.
void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Changed();
}

// Subtracts what the anchors already stretch: in a 400-wide parent with anchors 0.25 to 0.75, a
// size of 300 needs a delta of 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parent = ParentSize(parentRect());
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  Changed();
}

// Pins both anchors to the edge on that axis. Right edge, inset 10, size 100 and pivot 0.5 give
// position -60, spanning -110 to -10 from the edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool end = edge == Edge::Right || edge == Edge::Top;
  float anchor = end ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    anchoredPosition_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    anchoredPosition_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  Changed();
}

// Relative to the pivot, and computed up through the parents on each call, so the size needs no
// syncing.
Rect RectTransform::rect() const {
  Vector2 size = Vector2::Scale(ParentSize(parentRect()), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  SyncAncestors();
  GetLocalCorners(corners);
  for (auto& c : corners) c = transform()->TransformPoint(c);
}

Vector3 RectTransform::position() const {
  SyncAncestors();
  return transform()->position();
}

Vector2 RectTransform::WorldToLocal(const Vector2& world) const {
  SyncAncestors();
  return Vector2(transform()->InverseTransformPoint(world.ToVector3()));
}

// Looks at the immediate parent only; a plain Transform in between makes this rectangle act as a
// root.
RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // Read before re-parenting, while the old chain still defines it.
  Vector3 world = position();
  transform()->SetParent(parent, worldPositionStays);
  if (worldPositionStays) {
    Vector2 local(transform()->parent() ? transform()->parent()->InverseTransformPoint(world) : world);
    // AnchorReference now uses the new parent, so Apply lands on the same local point.
    anchoredPosition_ = local - AnchorReference();
  }
  Changed();
}

void RectTransform::ForceUpdateRectTransforms() {
  Apply();
  Vector2 size = rect().size();
  if (size != lastSize_) {
    // Stored before raising, so a handler that re-enters does not raise again for the same size.
    lastSize_ = size;
    dimensionsChanged_.Raise();
  }
  for (Transform* child : transform()->children())
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->ForceUpdateRectTransforms();
}

void RectTransform::Changed() { ForceUpdateRectTransforms(); }

// The point in the parent's space that anchoredPosition_ is measured from. A centred 400-wide
// parent with anchors 0.25 to 0.75 and pivot 0 gives -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return Vector2::zero();
  Rect p = parent->rect();
  Vector2 reference = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return p.min() + Vector2::Scale(p.size(), reference);
}

void RectTransform::Apply() {
  Vector2 local = anchoredPosition_ + AnchorReference();
  Vector3 current = transform()->localPosition();
  // Layout owns x and y only; z stays as set on the Transform.
  transform()->SetLocalPosition({local.x, local.y, current.z});
}

void RectTransform::SyncAncestors() const {
  // Someone may have re-parented through the Transform or resized a parent; rebuild the chain
  // from the top so the world matrix read next is current.
  std::vector<RectTransform*> chain;
  for (const RectTransform* rt = this; rt; rt = rt->parentRect()) chain.push_back(const_cast<RectTransform*>(rt));
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply();
}

}  // namespace engine
