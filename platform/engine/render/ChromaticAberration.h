#pragma once

#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// The pipeline's Chromatic Aberration effect of a volume profile; `active` switches it.
class ChromaticAberration : public VolumeComponent {
 public:
  std::string displayName() const override { return "Chromatic Aberration"; }
};

}  // namespace engine::render
