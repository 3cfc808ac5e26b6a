/*
 * Registers the part with its matching paint tuner while it is enabled; Add paints it at once, so
 * a part enabled late still gets the current paint.
 */
#include "tuning/PaintDetail.h"

#include "tuning/DetailTuner.h"
#include "tuning/PaintTuner.h"

PaintTuner* PaintDetail::Tuner() {
  return FindDetailTuner(*this, _tuner, [&](const PaintTuner& t) { return t._paintName == paintName; });
}

void PaintDetail::OnEnable() {
  if (PaintTuner* tuner = Tuner()) tuner->Add(this);
}

void PaintDetail::OnDisable() {
  if (PaintTuner* tuner = Tuner()) tuner->Remove(this);
}
