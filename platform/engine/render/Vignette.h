#pragma once

#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// The pipeline's Vignette effect of a volume profile; `active` switches it.
class Vignette : public VolumeComponent {
 public:
  std::string displayName() const override { return "Vignette"; }
};

}  // namespace engine::render
