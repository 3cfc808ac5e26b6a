#pragma once

#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// The pipeline's camera motion blur; the intensity is clamped to 0..1 where it is drawn.
class MotionBlur : public VolumeComponent {
 public:
  std::string displayName() const override { return "Motion Blur"; }
  VolumeParameter<float> intensity{0.0f};
};

}  // namespace engine::render
