/*
 * Moves the content by its anchored position, with the limits worked out in the view's local
 * space. Drag and wheel handlers propose a position, CalculateOffset says how far it leaves the
 * allowed range, and SetContentAnchoredPosition applies it and raises the event. LateUpdate does
 * the motion without a pointer: springing back and coasting while no drag is on, and measuring the
 * velocity while one is.
 */
#include "engine/ui/ScrollRect.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  return viewport_ ? viewport_.get() : RectTransform::Ensure(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = viewRect()->rect();
  return {r.min(), r.max()};
}

// Two opposite world corners are taken into the view's space, and Min and Max put them in order
// should a flip or rotation swap them. Without content the bounds are empty.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  if (!content_) return {};
  RectTransform* view = viewRect();
  std::array<Vector3, 4> c;
  content_->GetWorldCorners(c);
  Vector2 a = view->WorldToLocal(Vector2(c[0])), b = view->WorldToLocal(Vector2(c[2]));
  Bounds content{Vector2::Min(a, b), Vector2::Max(a, b)};
  // Content smaller than the view is padded to the view's size around its pivot, so it stays put.
  Bounds v = ViewBounds();
  Vector2 size = content.max - content.min, viewSize = v.max - v.min;
  Vector2 pivot = content_->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float& lo = axis == 0 ? content.min.x : content.min.y;
    float& hi = axis == 0 ? content.max.x : content.max.y;
    float s = axis == 0 ? size.x : size.y, vs = axis == 0 ? viewSize.x : viewSize.y;
    float p = axis == 0 ? pivot.x : pivot.y;
    // For example, content 60 high in a view of 100 with pivot y 1 has an excess of 40, all of it
    // added below, so the content rests at the top.
    if (s < vs) {
      float excess = vs - s;
      lo -= excess * p;
      hi += excess * (1 - p);
    }
  }
  return content;
}

// The correction to add once the content has moved by `delta`; zero means it still covers the
// view. With a view of 0..100 and content that would span 10..210, the gap of 10 at the left gives
// -10. Axes that are switched off give zero.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content_) return offset;
  Bounds v = ViewBounds(), c = ContentBounds();
  Vector2 lo = c.min + delta, hi = c.max + delta;
  // A thousandth of a unit of rounding is no overshoot; without the tolerance an elastic view
  // would keep springing (and reporting changes) forever.
  constexpr float kTolerance = 0.001f;
  if (horizontal) {
    if (v.min.x - lo.x < -kTolerance) offset.x = v.min.x - lo.x;
    else if (v.max.x - hi.x > kTolerance) offset.x = v.max.x - hi.x;
  }
  if (vertical) {
    if (v.max.y - hi.y > kTolerance) offset.y = v.max.y - hi.y;
    else if (v.min.y - lo.y < -kTolerance) offset.y = v.min.y - lo.y;
  }
  return offset;
}

// Turns an overshoot into a smaller visible one that keeps the sign and stays below the view size
// however far the pointer goes. In a view of 100, an overshoot of 100 shows as about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Needs content, which the callers check. A switched-off axis keeps its current coordinate, and an
// unchanged position returns before the event, so listeners are not called each frame for nothing.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  Vector2 current = content_->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  content_->SetAnchoredPosition(position);
  onValueChanged.Raise(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds v = ViewBounds(), c = ContentBounds();
  auto axis = [](float vmin, float vsize, float cmin, float csize) {
    // ContentBounds pads small content to the view size, so the division below would be by zero;
    // such an axis reads 0 or 1.
    if (csize <= vsize || Mathf::Approximately(csize, vsize)) return vmin > cmin ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, this is 50 / 200 = 0.25.
    return (vmin - cmin) / (csize - vsize);
  };
  return {axis(v.min.x, v.max.x - v.min.x, c.min.x, c.max.x - c.min.x),
          axis(v.min.y, v.max.y - v.min.y, c.min.y, c.max.y - c.min.y)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  if (!content_) return;
  Vector2 before = content_->anchoredPosition();
  // Each axis is placed on its own, whatever the drag flags say, and stops coasting when it moves.
  for (int axis = 0; axis < 2; ++axis) {
    // Measured anew for each axis, because the first pass may have moved the content.
    Bounds v = ViewBounds(), c = ContentBounds();
    auto at = [axis](const Vector2& p) { return axis == 0 ? p.x : p.y; };
    float hidden = (at(c.max) - at(c.min)) - (at(v.max) - at(v.min));
    // The inverse of normalizedPosition: with 200 units hidden, 0.25 puts the content's lower edge
    // 50 below the view's.
    float wantedMin = at(v.min) - at(position) * hidden;
    Vector2 anchored = content_->anchoredPosition();
    float& value = axis == 0 ? anchored.x : anchored.y;
    float next = value + wantedMin - at(c.min);
    if (std::abs(value - next) <= 0.01f) continue;
    value = next;
    // Set directly, since SetContentAnchoredPosition would hold back switched-off axes and could
    // raise the event once per axis.
    content_->SetAnchoredPosition(anchored);
    (axis == 0 ? velocity_.x : velocity_.y) = 0;
  }
  if (content_->anchoredPosition() != before) onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  // Kept in the view's space, which does not move with the content, so OnDrag can take its
  // distance from a fixed start.
  pointerStart_ = viewRect()->WorldToLocal(e.position);
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vector2 delta = viewRect()->WorldToLocal(e.position) - pointerStart_;
  Vector2 position = contentStart_ + delta;
  // The bounds are measured where the content is now, so the offset needs the step from there, not
  // from the drag's start.
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds v = ViewBounds();
    // The position is at the limit by now. The offset points back inside, so subtracting its
    // damped form leaves a reduced overshoot on the outer side.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.max.x - v.min.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.max.y - v.min.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // The velocity is kept, so LateUpdate can coast from it.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel down is positive; the content moves up
  if (vertical && !horizontal) {
    // With one axis on, the stronger wheel direction drives it: (3, -1) scrolls a vertical view by
    // 3.
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Elastic views may overshoot here and are pulled back by LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  // Unscaled, so the view keeps moving while game time is paused or slowed.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && dt > 0 && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float o = axis == 0 ? offset.x : offset.y;
      // The spring goes before inertia, so an overshot axis returns even with inertia off.
      if (movementType == MovementType::Elastic && o != 0) {
        float speed = v;
        p = Mathf::SmoothDamp(p, p + o, speed, elasticity, Mathf::Infinity, dt);
        if (std::abs(speed) < 1) speed = 0;
        v = speed;
      } else if (inertia) {
        // The power makes the decay independent of the frame rate: at 0.135, a speed of 1000 is
        // 135 after one second. Speeds below 1 are cut to zero so that coasting ends.
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 measured = (content_->anchoredPosition() - prevPosition_) / dt;
    // Blending evens out jerky pointer movement; a frame of 0.02 s takes a fifth of the measured
    // speed.
    velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
  }
  // Stored last and also when no drag is on, so the next measurement spans one frame.
  prevPosition_ = content_->anchoredPosition();
}

// A drag cut off here does not resume on enabling; OnDrag ignores the pointer until OnBeginDrag
// runs again.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

}  // namespace engine
