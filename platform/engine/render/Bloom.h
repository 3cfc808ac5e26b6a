#pragma once

#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// The pipeline's Bloom effect of a volume profile; `active` switches it.
class Bloom : public VolumeComponent {
 public:
  std::string displayName() const override { return "Bloom"; }
};

}  // namespace engine::render
