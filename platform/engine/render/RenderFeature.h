#pragma once

#include <string>

namespace engine::render {

class Camera;
class FrameRenderer;

/// A feature of the render pipeline: made once, then asked per camera which passes to enqueue.
class RenderFeature {
 public:
  virtual ~RenderFeature() = default;

  std::string name;
  bool isActive = true;

  virtual void Create() = 0;
  virtual void AddRenderPasses(FrameRenderer& renderer, const Camera& camera) = 0;
};

}  // namespace engine::render
