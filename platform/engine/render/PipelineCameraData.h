#pragma once

#include "engine/core/Component.h"

namespace engine::render {

/// The render pipeline's extra data on a camera object.
class PipelineCameraData : public Component {
 public:
  /// Asks the pipeline to drop the camera's frame history (motion vectors, temporal effects)
  /// for the next frame, after the camera jumped.
  bool resetHistory = false;
  /// Post-processing volumes apply to this camera.
  bool renderPostProcessing = true;
};

}  // namespace engine::render
