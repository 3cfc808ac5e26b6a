#pragma once

#include <string>
#include <vector>

#include "engine/render/VolumeComponent.h"

/// The lens-drop screen effect's switch in a post-processing profile. Found by its type name
/// "RainDropsEffectVolumeComponent" and its parameter name "enabled", so both stay as they are.
class RainDropsEffectVolumeComponent : public engine::render::VolumeComponent {
 public:
  engine::render::VolumeParameter<bool> enabled{true};

  std::string displayName() const override { return "Rain Drops Effect"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override { return {&enabled}; }
  bool IsActive() const { return enabled.value; }
};
