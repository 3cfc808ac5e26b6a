/*
 * Holds the switch and radius of the blur and decides from both whether it is drawn.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/VolumeComponent.h"

/// Settings of the screen-space radial speed blur.
class RadialBlurEffectVolumeComponent : public engine::render::VolumeComponent {
 public:
  engine::render::VolumeParameter<bool> enabled{true};
  // Zero by default, so the blur stays inactive until a volume raises it, even though `enabled`
  // starts true.
  engine::render::VolumeParameter<float> radius{0.0f};

  std::string displayName() const override { return "Radial Blur Effect"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override { return {&enabled, &radius}; }
  bool IsActive() const { return enabled.value && radius.value > 0; }
};
