#pragma once

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"

/// Waits on the moments of a frame's rendering. The code after either wait runs on the main
/// thread inside the notification that ends it, before anything of it is drawn.
class RenderWaitExtensions {
 public:
  /// Ends at the next begin-camera notification after the call: the frame's first camera ends
  /// it, later ones find it gone. Ends as cancelled when the token is cancelled first.
  static engine::AsyncTask<void> WaitForBeginCameraRendering(engine::CancellationToken token);
  /// The same for the next before-render notification of the frame.
  static engine::AsyncTask<void> WaitForBeforeRender(engine::CancellationToken token);
};
