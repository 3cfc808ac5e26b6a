/*
 * Loads the paint table on first request and shares it until the reset hook drops it; a null
 * result is not kept, so the next call tries again.
 */
#include "traffic/TrafficPaints.h"

#include "engine/core/Reset.h"
#include "engine/data/Resources.h"

namespace {

std::shared_ptr<const TrafficPaints> kept;
const bool keptReset = engine::OnReset([] { kept.reset(); });

}  // namespace

std::shared_ptr<const TrafficPaints> TrafficPaints::Instance() {
  if (!kept) kept = engine::Resources::Load<TrafficPaints>("TrafficPaints");
  return kept;
}
