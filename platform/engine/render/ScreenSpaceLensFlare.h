#pragma once

#include "engine/render/VolumeParameters.h"

namespace engine::render {

/// The pipeline's screen-space lens flare of a volume profile.
class ScreenSpaceLensFlare : public VolumeComponent {
 public:
  MinFloatParameter intensity{0.0f, 0.0f};

  std::string displayName() const override { return "Screen Space Lens Flare"; }
  std::vector<VolumeParameterBase*> parameters() override { return {&intensity}; }
};

}  // namespace engine::render
