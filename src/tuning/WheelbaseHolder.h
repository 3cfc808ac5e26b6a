#pragma once

/// Wheel geometry per axle: camber, suspension travel, offset, width and radius, front then rear.
struct WheelbaseHolder {
  float fCamb = 0, rCamb = 0;
  float fDist = 0.2f, rDist = 0.2f;
  float fOfs = 0, rOfs = 0;
  float fWid = 0.25f, rWid = 0.25f;
  float fRad = 0.375f, rRad = 0.375f;

  WheelbaseHolder() = default;
  WheelbaseHolder(float fCamber, float rCamber, float fDistance, float rDistance, float fOffset, float rOffset,
                  float fScale, float rScale, float fRadius, float rRadius)
      : fCamb(fCamber), rCamb(rCamber), fDist(fDistance), rDist(rDistance), fOfs(fOffset), rOfs(rOffset),
        fWid(fScale), rWid(rScale), fRad(fRadius), rRad(rRadius) {}

  /// Exact comparison of all ten values.
  friend bool operator==(const WheelbaseHolder&, const WheelbaseHolder&) = default;

  /// Each value within [min, max]; a value that is not a number keeps the one in `fallback`.
  WheelbaseHolder Clamped(const WheelbaseHolder& min, const WheelbaseHolder& max,
                          const WheelbaseHolder& fallback) const;

  template <class V>
  void Fields(V& v) {
    v("fCamb", fCamb);
    v("rCamb", rCamb);
    v("fDist", fDist);
    v("rDist", rDist);
    v("fOfs", fOfs);
    v("rOfs", rOfs);
    v("fWid", fWid);
    v("rWid", rWid);
    v("fRad", fRad);
    v("rRad", rRad);
  }
};
