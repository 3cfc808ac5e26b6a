/*
 * Enters the look components in the volume component registry, each under a name string and with
 * its parameter names. The work sits in the initialiser of a function-local static, so the first
 * call does it and later calls pass over it. FilterVolumeStack's constructor and
 * RuntimeVolumeProfile::Copy call it before they look types up.
 */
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
  // C++ runs this initialiser once even if several threads make the first call together; the
  // others wait until it has finished.
  static const bool once = [] {
    VolumeComponentTypes::Register<CelFilter>("CelFilter", CelFilter().parameterNames());
    VolumeComponentTypes::Register<ClarityFilter>("ClarityFilter", ClarityFilter().parameterNames());
    VolumeComponentTypes::Register<DepthDispersionFilter>("DepthDispersionFilter", DepthDispersionFilter().parameterNames());
    VolumeComponentTypes::Register<DepthGradeFilter>("DepthGradeFilter", DepthGradeFilter().parameterNames());
    VolumeComponentTypes::Register<DepthHalftoneFilter>("DepthHalftoneFilter", DepthHalftoneFilter().parameterNames());
    VolumeComponentTypes::Register<DepthSliceFilter>("DepthSliceFilter", DepthSliceFilter().parameterNames());
    // A temporary look is built just to read its names. They follow the order of parameters()
    // (blend, distance, threshold, gain), so a new parameter has to take the same place in both
    // lists.
    VolumeComponentTypes::Register<GlowBoostFilter>("GlowBoostFilter", GlowBoostFilter().parameterNames());
    VolumeComponentTypes::Register<GrainFilter>("GrainFilter", GrainFilter().parameterNames());
    VolumeComponentTypes::Register<HalationFilter>("HalationFilter", HalationFilter().parameterNames());
    VolumeComponentTypes::Register<InkOutlineFilter>("InkOutlineFilter", InkOutlineFilter().parameterNames());
    VolumeComponentTypes::Register<LumaSplitFilter>("LumaSplitFilter", LumaSplitFilter().parameterNames());
    VolumeComponentTypes::Register<PaletteDitherFilter>("PaletteDitherFilter", PaletteDitherFilter().parameterNames());
    VolumeComponentTypes::Register<PosterFilter>("PosterFilter", PosterFilter().parameterNames());
    return true;
  }();
  (void)once;
}
