#include "filters/DroneFilterTypes.h"

#include "engine/render/VolumeComponentTypes.h"
#include "filters/CelFilter.h"
#include "filters/ClarityFilter.h"
#include "filters/DepthDispersionFilter.h"
#include "filters/DepthGradeFilter.h"
#include "filters/DepthHalftoneFilter.h"
#include "filters/DepthSliceFilter.h"
#include "filters/GlowBoostFilter.h"
#include "filters/GrainFilter.h"
#include "filters/HalationFilter.h"
#include "filters/InkOutlineFilter.h"
#include "filters/LumaSplitFilter.h"
#include "filters/PaletteDitherFilter.h"
#include "filters/PosterFilter.h"

void RegisterDroneFilterTypes() {
  using engine::render::VolumeComponentTypes;
  static const bool once = [] {
    VolumeComponentTypes::Register<CelFilter>("CelFilter");
    VolumeComponentTypes::Register<ClarityFilter>("ClarityFilter");
    VolumeComponentTypes::Register<DepthDispersionFilter>("DepthDispersionFilter");
    VolumeComponentTypes::Register<DepthGradeFilter>("DepthGradeFilter");
    VolumeComponentTypes::Register<DepthHalftoneFilter>("DepthHalftoneFilter");
    VolumeComponentTypes::Register<DepthSliceFilter>("DepthSliceFilter");
    VolumeComponentTypes::Register<GlowBoostFilter>("GlowBoostFilter");
    VolumeComponentTypes::Register<GrainFilter>("GrainFilter");
    VolumeComponentTypes::Register<HalationFilter>("HalationFilter");
    VolumeComponentTypes::Register<InkOutlineFilter>("InkOutlineFilter");
    VolumeComponentTypes::Register<LumaSplitFilter>("LumaSplitFilter");
    VolumeComponentTypes::Register<PaletteDitherFilter>("PaletteDitherFilter");
    VolumeComponentTypes::Register<PosterFilter>("PosterFilter");
    return true;
  }();
  (void)once;
}
