#pragma once

#include <cstdint>

#include "engine/render/VolumeComponent.h"

/// What lies beyond the depth slice's cut.
enum class DepthSliceOutside : int32_t {
  /// The picture becomes a silhouette in the outside colour.
  Silhouette = 0,
  /// The picture loses its colour.
  Desaturate = 1,
};

class DepthSliceOutsideParameter : public engine::render::VolumeParameter<DepthSliceOutside> {
 public:
  DepthSliceOutsideParameter(DepthSliceOutside v, bool overridden = false)
      : engine::render::VolumeParameter<DepthSliceOutside>(v, overridden) {}
};
