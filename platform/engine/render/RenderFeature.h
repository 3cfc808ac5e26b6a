#pragma once

#include <string>

namespace engine::render {

class Camera;
class FrameRenderer;

/// A feature of the render pipeline: made once, then asked per camera which passes to enqueue,
/// disposed when the pipeline drops it.
class RenderFeature {
 public:
  virtual ~RenderFeature() = default;

  std::string name;
  bool isActive = true;

  virtual void Create() = 0;
  virtual void AddRenderPasses(FrameRenderer& renderer, const Camera& camera) = 0;
  /// Releases what Create made (materials, textures). Runs once, when the feature is removed.
  virtual void Dispose() {}
};

}  // namespace engine::render
