#pragma once

#include <cstdint>

#include "engine/render/VolumeParameters.h"

namespace engine::render {

enum class DepthOfFieldMode : int32_t { Off = 0, Gaussian = 1, Bokeh = 2 };

/// The pipeline's depth of field of a volume profile.
class DepthOfField : public VolumeComponent {
 public:
  VolumeParameter<DepthOfFieldMode> mode{DepthOfFieldMode::Off};
  /// Gaussian: where the blur starts and where it is full, metres.
  MinFloatParameter gaussianStart{10.0f, 0.0f};
  MinFloatParameter gaussianEnd{30.0f, 0.0f};
  /// Bokeh: the distance in focus, metres, and the lens opening (f-stop).
  MinFloatParameter focusDistance{10.0f, 0.1f};
  ClampedFloatParameter aperture{5.6f, 1.0f, 32.0f};

  std::string displayName() const override { return "Depth Of Field"; }
  std::vector<VolumeParameterBase*> parameters() override {
    return {&mode, &gaussianStart, &gaussianEnd, &focusDistance, &aperture};
  }
};

}  // namespace engine::render
