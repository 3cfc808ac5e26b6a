#pragma once

#include "engine/core/Event.h"

namespace engine::render {

class Camera;

/// The pipeline's notifications around rendering. Each frame, after the late updates, the
/// before-render notification is raised once, the runtime reflection system ticks, then every
/// enabled camera renders in the order of its depth, each between a begin-camera and an
/// end-camera notification. Handlers run
/// synchronously inside the notification.
class RenderPipelineManager {
 public:
  /// The application's notice that the frame's rendering is about to start.
  static StaticEvent<> onBeforeRender;
  static StaticEvent<const Camera&> beginCameraRendering;
  static StaticEvent<const Camera&> endCameraRendering;

  /// Renders the frame as the player loop does (before-render, then every enabled camera).
  static void RenderFrame();
  /// Hooks RenderFrame into the player loop; the first enabled camera does this.
  static void EnsureInLoop();
};

}  // namespace engine::render
