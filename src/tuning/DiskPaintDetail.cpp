/*
 * Registers a wheel part with the car's wheel paint tuner while the part is enabled. Either of the
 * tuner's two names matches, and the tuner then picks the slot.
 */
#include "tuning/DiskPaintDetail.h"

#include "tuning/DetailTuner.h"
#include "tuning/DiskPaintTuner.h"

DiskPaintTuner* DiskPaintDetail::Tuner() {
  return FindDetailTuner(*this, _tuner, [&](const DiskPaintTuner& t) {
    return t._paintName1 == paintName || t._paintName2 == paintName;
  });
}

void DiskPaintDetail::OnEnable() {
  if (DiskPaintTuner* tuner = Tuner()) tuner->Add(this);
}

void DiskPaintDetail::OnDisable() {
  if (DiskPaintTuner* tuner = Tuner()) tuner->Remove(this);
}
