/*
 * Brings ten wheel geometry values into their bounds one by one, working on a copy.
 */
#include "tuning/WheelbaseHolder.h"

#include <algorithm>
#include <cmath>

WheelbaseHolder WheelbaseHolder::Clamped(const WheelbaseHolder& min, const WheelbaseHolder& max,
                                         const WheelbaseHolder& fallback) const {
  WheelbaseHolder held = *this;
  // Finiteness is tested first because std::clamp would pass NaN through; infinities take the
  // fallback too. Ordering the bounds keeps std::clamp defined when min exceeds max.
  auto hold = [](float& value, float lo, float hi, float kept) {
    value = std::isfinite(value) ? std::clamp(value, std::min(lo, hi), std::max(lo, hi)) : kept;
  };
  hold(held.fCamb, min.fCamb, max.fCamb, fallback.fCamb);
  hold(held.rCamb, min.rCamb, max.rCamb, fallback.rCamb);
  hold(held.fDist, min.fDist, max.fDist, fallback.fDist);
  hold(held.rDist, min.rDist, max.rDist, fallback.rDist);
  hold(held.fOfs, min.fOfs, max.fOfs, fallback.fOfs);
  hold(held.rOfs, min.rOfs, max.rOfs, fallback.rOfs);
  hold(held.fWid, min.fWid, max.fWid, fallback.fWid);
  hold(held.rWid, min.rWid, max.rWid, fallback.rWid);
  hold(held.fRad, min.fRad, max.fRad, fallback.fRad);
  hold(held.rRad, min.rRad, max.rRad, fallback.rRad);
  return held;
}
