#pragma once

#include <optional>

#include "engine/render/RenderTexture.h"

namespace engine::render {

class Camera;
struct FrameRecord;

/// A request to render one camera, once, into a texture of the caller's.
struct SingleCameraRequest {
  RenderTextureRef destination;
};

/// The active pipeline as the game talks to it: the asset's shared settings and render requests.
class RenderPipeline {
 public:
  /// Anti-aliasing samples of the active pipeline asset (1 without one).
  static int msaaSampleCount();
  static void SetMsaaSampleCount(int samples);

  /// True when a pipeline asset is active and the request has a destination.
  static bool SupportsRenderRequest(const Camera& camera, const SingleCameraRequest& request);
  /// Renders the camera once into the destination (the camera's own target is left as it was);
  /// nothing when the request is not supported.
  static std::optional<FrameRecord> SubmitRenderRequest(Camera& camera, const SingleCameraRequest& request);
};

}  // namespace engine::render
