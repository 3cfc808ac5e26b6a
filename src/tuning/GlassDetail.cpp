/*
 * Registers a window with the car's glass tuner of the same glass name while it is enabled;
 * without such a tuner nothing happens.
 */
#include "tuning/GlassDetail.h"

#include "tuning/DetailTuner.h"
#include "tuning/GlassTuner.h"

GlassTuner* GlassDetail::tuner() {
  return FindDetailTuner(*this, _tuner, [&](const GlassTuner& t) { return t._glassName == glassName; });
}

void GlassDetail::OnEnable() {
  if (GlassTuner* found = tuner()) found->Add(this);
}

void GlassDetail::OnDisable() {
  if (GlassTuner* found = tuner()) found->Remove(this);
}
