#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/VolumeComponent.h"

/// One look as the filter feature draws it: made once per creation of the feature, its material
/// and property block reused for every frame and camera.
struct DroneFilterEffect {
  using Writer = std::function<void(const engine::render::VolumeComponent&, engine::render::MaterialPropertyBlock&,
                                    engine::render::Material&)>;
  using RadiusOf = std::function<float(const engine::render::VolumeComponent&)>;

  /// The look's display name; its draws and output texture are named after it.
  std::string name;
  std::type_index componentType = std::type_index(typeid(void));
  /// The look reads the camera depth texture.
  bool needsDepth = false;
  engine::render::MaterialRef material;
  /// Profiling marker: "Drone Filter " and the name.
  std::string sampler;
  engine::render::MaterialPropertyBlock block;
  /// Writes the look's shader values and keywords.
  Writer fill;
  /// The blur radius in pixels at 1080p; only for the looks drawn through a blur chain.
  RadiusOf blurRadius;
  /// The look's active component in the frame being recorded; not owned.
  const engine::render::VolumeComponent* current = nullptr;

  bool IsBlurChain() const { return static_cast<bool>(blurRadius); }
};
