/*
 * Moves a scroll position measured in items through dragging, coasting and settling. The pointer
 * handlers and Tick share scrollPos_, velocity_ and state_: a drag writes the position and
 * estimates a velocity, and its release picks a settle or a coast for Tick to carry on. A coast
 * hands over to SettleTo, either at an end or once slow, and the settle branch of Tick then brings
 * the position to rest exactly on its target.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "ui/CarouselScrollView.h"

// The carousel's motion: drags with a rubber band, coasting, settling, the wheel and taps.

namespace CarouselScroll {

using engine::PointerEventData;

void CarouselScrollView::Tick(float dt) {
  // The negated test also turns away a NaN dt. A held pointer owns the position, so no time step
  // may move it.
  if (!(dt > 0) || state_ == MotionState::Dragging) return;
  if (items_.empty()) {
    state_ = MotionState::Idle;
    return;
  }
  if (state_ == MotionState::Settling) {
    scrollPos_ = engine::Mathf::SmoothDamp(scrollPos_, settleTarget_, velocity_, settleSmoothTime_,
                                           std::numeric_limits<float>::infinity(), dt);
    ClampOverscroll();
    // Both tests must pass, because a position that is merely passing the target at speed is not
    // at rest.
    if (std::fabs(scrollPos_ - settleTarget_) < PositionEpsilon && std::fabs(velocity_) < VelocityEpsilon) {
      scrollPos_ = settleTarget_;
      velocity_ = 0;
      state_ = MotionState::Idle;
      UpdateIndices(true);
    }
  } else if (state_ == MotionState::Coasting) {
    scrollPos_ += velocity_ * dt;
    // Raising the rate to dt makes the decay independent of frame rate: at 0.135 a speed of 4
    // falls to 0.54 after one second, however many frames that took.
    velocity_ *= std::pow(EffectiveDecelerationRate(), dt);
    ClampOverscroll();
    if (scrollPos_ < 0 || scrollPos_ > LastIndex()) {
      SettleTo(scrollPos_ < 0 ? 0.0f : LastIndex(), elasticity);
    } else if (std::fabs(velocity_) < std::max(snapVelocityThreshold, VelocityEpsilon)) {
      // Rounds the projected rest, not the current position: at 2.4 with speed 0.3 and rate 0.135
      // the rest is about 2.55, so it settles on 3.
      SettleTo(NearestWhole(ProjectedRest()), snapSmoothTime);
    }
  }
}

float CarouselScrollView::EffectiveDecelerationRate() {
  if (decelerationRate > 0 && decelerationRate < 1) return decelerationRate;
  // NaN counts as too high and takes the upper bound; zero and negative rates take the lower one.
  const float rate = decelerationRate >= 1 || std::isnan(decelerationRate) ? MaxDecelerationRate : MinDecelerationRate;
  // Once per bad value: the rate is read every coasting frame.
  if (!(warnedRate_ == decelerationRate)) {
    warnedRate_ = decelerationRate;
    engine::Debug::LogWarning(engine::Format("CarouselScrollView on {0}: decelerationRate {1} is outside (0, 1); using {2}.",
                                             gameObject()->name(), decelerationRate, rate));
  }
  return rate;
}

float CarouselScrollView::ProjectedRest() {
  // The integral of velocity * rate^t over all remaining time is velocity / -ln(rate). At 0.135
  // the divisor is about 2, so a speed of 4 carries about 2 items further.
  return scrollPos_ + velocity_ / -std::log(EffectiveDecelerationRate());
}

void CarouselScrollView::ClampOverscroll() {
  const float limit = std::max(maxOverscroll, 0.0f);
  if (scrollPos_ < -limit) {
    scrollPos_ = -limit;
    // Only speed pointing back into the range survives at the limit.
    velocity_ = std::max(velocity_, 0.0f);
  } else if (scrollPos_ > LastIndex() + limit) {
    scrollPos_ = LastIndex() + limit;
    velocity_ = std::min(velocity_, 0.0f);
  }
}

float CarouselScrollView::RubberDelta(float overshoot, float limit) {
  if (!(limit > 0)) return 0;
  // Rises ever more slowly towards the limit: with limit 1, an overshoot of 1 shows as about 0.35
  // and one of 10 as about 0.85.
  const float shown = limit * (1 - 1 / (std::fabs(overshoot) * 0.55f / limit + 1));
  return overshoot < 0 ? -shown : shown;
}

float CarouselScrollView::ApplyRubberBand(float raw) const {
  if (raw < 0) return RubberDelta(raw, maxOverscroll);
  if (raw > LastIndex()) return LastIndex() + RubberDelta(raw - LastIndex(), maxOverscroll);
  return raw;
}

bool CarouselScrollView::PointerAxis(const PointerEventData& e, float& axisPosition) const {
  if (!rect_) return false;
  const engine::Vector2 local = rect_->WorldToLocal(e.position) - rect_->rect().center();
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  // Negating y makes the vertical value grow as local y falls. Drags and taps both read this
  // value.
  axisPosition = axis == CarouselScrollAxis::Horizontal ? local.x : -local.y;
  return true;
}

void CarouselScrollView::OnBeginDrag(PointerEventData& e) {
  float at = 0;
  if (e.button != PointerEventData::InputButton::Left || ItemCount() == 0 || !PointerAxis(e, at)) return;
  velocity_ = 0;
  lastPointerAxis_ = at;
  dragRawPos_ = scrollPos_;
  wheelAccumulator_ = 0;
  state_ = MotionState::Dragging;
}

void CarouselScrollView::OnDrag(PointerEventData& e) {
  float at = 0;
  if (state_ != MotionState::Dragging || !PointerAxis(e, at)) return;
  const float delta = at - lastPointerAxis_;
  lastPointerAxis_ = at;
  // Pitch turns pointer distance into items: at pitch 100 and sensitivity 1, a move of +50 lowers
  // the position by 0.5. The raw position is kept apart from the shown one so the band is not
  // applied on top of itself at every event.
  dragRawPos_ -= delta * dragSensitivity / std::max(pitch_, PitchEpsilon);
  const float previous = scrollPos_;
  scrollPos_ = ApplyRubberBand(dragRawPos_);
  const float dt = FrameDelta();
  // Blends towards the latest speed by 10 * dt: a 0.02 s frame contributes 20%, and one of 0.1 s
  // or longer replaces the estimate.
  if (dt > 0) velocity_ += std::clamp(10 * dt, 0.0f, 1.0f) * ((scrollPos_ - previous) / dt - velocity_);
  UpdateIndices(false);
}

void CarouselScrollView::OnEndDrag(PointerEventData&) {
  if (state_ != MotionState::Dragging) return;
  if (items_.empty()) {
    state_ = MotionState::Idle;
    velocity_ = 0;
    return;
  }
  if (scrollPos_ < 0 || scrollPos_ > LastIndex()) {
    SettleTo(scrollPos_ < 0 ? 0.0f : LastIndex(), elasticity);
  } else if (maxItemsPerFlick > 0) {
    // The cap counts from the item nearest the release point, not from where the drag began: let
    // go at 3.4 with a limit of 1, a projected rest of 6 becomes 4.
    const float from = std::nearbyint(scrollPos_);
    const float reach = static_cast<float>(maxItemsPerFlick);
    SettleTo(std::clamp(NearestWhole(ProjectedRest()), from - reach, from + reach), snapSmoothTime);
  } else {
    state_ = MotionState::Coasting;
  }
}

void CarouselScrollView::OnScroll(PointerEventData& e) {
  if (state_ == MotionState::Dragging || ItemCount() == 0) return;
  wheelAccumulator_ -= e.scrollDelta.y * scrollWheelSensitivity;
  // Fractions wait for later events: at sensitivity 0.5, a wheel delta of -1 stores 0.5 and moves
  // nothing, and a second one completes a step of one item.
  const float steps = std::trunc(wheelAccumulator_);
  if (steps == 0 || !std::isfinite(steps)) return;
  wheelAccumulator_ -= steps;
  // Counting from the pending target lets quick steps add up: while settling on 4 from 3.2, one
  // more step aims at 5.
  const float from = std::nearbyint(state_ == MotionState::Settling ? settleTarget_ : scrollPos_);
  SettleTo(std::clamp(from + steps, 0.0f, LastIndex()), snapSmoothTime);
}

void CarouselScrollView::OnPointerClick(PointerEventData& e) {
  float at = 0;
  if (!clickToSelect || e.button != PointerEventData::InputButton::Left || e.dragging || !PointerAxis(e, at)) return;
  const int index = CarouselScrollLayout::FindNearest(placements_, at);
  if (index >= 0) SnapTo(index, true);
}

}  // namespace CarouselScroll
