#pragma once

#include "engine/core/Behaviour.h"

namespace engine::render {

/// A camera's texture-streaming controls: a mip bias for what it sees, and preloading the
/// mips its view needs before it renders. Preloading ends when the device has loaded them or
/// at the time-out, whichever comes first.
class StreamingController : public Behaviour {
 public:
  /// Added to the mip level chosen for this camera's textures (negative: sharper).
  float streamingMipmapBias = 0;

  /// Starts preloading; `timeoutSeconds` 0 or less waits for the device however long it takes.
  void SetPreloading(float timeoutSeconds = 0, bool activateCameraOnTimeout = false);
  bool IsPreloading() const;
  void CancelPreloading() { preloading_ = false; }

 private:
  bool preloading_ = false;
  int startFrame_ = 0;
  float startTime_ = 0;
  float timeout_ = 0;
};

/// The device side of texture streaming: how many frames loading a view's mips takes.
class TextureStreaming {
 public:
  /// Frames until preloading finishes (default 1); -1 never finishes (a slow storage).
  static void SetPreloadFrames(int frames);
  static int preloadFrames();
};

}  // namespace engine::render
