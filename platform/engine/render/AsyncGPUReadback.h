#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace engine::render {

namespace detail {
struct ReadbackState;
}

/// A read-back of a texture's pixels that the GPU finishes some frames later. Copies share
/// one request; the data is good once `done` and not `hasError`.
class AsyncGPUReadbackRequest {
 public:
  AsyncGPUReadbackRequest() = default;

  bool done() const;
  bool hasError() const;
  int width() const;
  int height() const;
  /// RGBA8 bytes, rows from the bottom; empty until done, and empty on error.
  const std::vector<std::uint8_t>& GetData() const;
  /// Blocks until the request has finished (done or failed).
  void WaitForCompletion();

 private:
  friend class AsyncGPUReadback;
  std::shared_ptr<detail::ReadbackState> state_;
};

/// Asynchronous GPU read-back. Requests finish at the end of a later frame: by default the
/// next one. The delay and failures are the device's, which headless runs may set.
class AsyncGPUReadback {
 public:
  /// Reads mip `mip` of the texture as 8-bit RGBA; a missing or released texture fails at once.
  static AsyncGPUReadbackRequest Request(const RenderTextureRef& texture, int mip = 0);

  /// Frames a request takes (at least 1).
  static void SetLatencyFrames(int frames);
  /// The next `count` requests end with an error instead of data.
  static void FailNextRequests(int count);
  /// Never finishes requests until this is called again with false (a stalled GPU).
  static void SetStalled(bool stalled);
};

}  // namespace engine::render
