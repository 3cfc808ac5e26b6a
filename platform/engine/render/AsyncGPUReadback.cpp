/*
 * Imitates a GPU readback on the CPU: Request copies the pixels at once, but the result stays
 * hidden until EndOfFrame has counted down the latency or the caller waits. The handle and the
 * pending list share each state, so dropping a handle does not disturb the countdown.
 */
#include "engine/render/AsyncGPUReadback.h"

#include <algorithm>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"

namespace engine::render {

struct detail::ReadbackState {
  int width = 0, height = 0;
  int framesLeft = 1;
  // Decided at request time; error follows only in Finish, so an injected failure looks pending
  // until then.
  bool fail = false;
  bool done = false;
  bool error = false;
  std::vector<std::uint8_t> data;
};

namespace {

struct Device {
  int latency = 1;
  int failures = 0;
  bool stalled = false;
  bool inLoop = false;
  std::vector<std::shared_ptr<detail::ReadbackState>> pending;
};

Device& D() {
  static Device device;
  return device;
}

// Also clears inLoop, so the next Request registers EndOfFrame again. A handle from before the
// reset keeps its state but is no longer counted down.
const bool registered = OnReset([] { D() = Device{}; });

void Finish(detail::ReadbackState& state) {
  state.done = true;
  if (state.fail) {
    state.error = true;
    state.data.clear();
  }
}

// The GPU copies what the texture holds when the request is made; later draws do not show.
void Snapshot(detail::ReadbackState& state, const RenderTexture& texture, int mip) {
  // Four bytes per pixel: 64 x 32 needs 8192. Width and height must be set first.
  const size_t size = static_cast<size_t>(state.width) * static_cast<size_t>(state.height) * 4;
  const auto& pixels = texture.pixelData();
  // What a CPU render left at full size; a mip or an undrawn texture reads as black.
  if (mip == 0 && pixels.size() == size)
    state.data = pixels;
  else
    state.data.assign(size, 0);
}

void EndOfFrame() {
  auto& d = D();
  // A stall freezes the countdown, yet WaitForCompletion still finishes a request.
  if (d.stalled) return;
  // A copy: finishing a request never adds one, but keep the walk independent of the list.
  auto pending = std::move(d.pending);
  d.pending.clear();
  for (auto& state : pending) {
    // WaitForCompletion leaves its state in the list; it is dropped here.
    if (state->done) continue;
    // A latency of 2 goes back on the list at the first frame end and finishes at the second.
    if (--state->framesLeft <= 0)
      Finish(*state);
    else
      d.pending.push_back(state);
  }
}

}  // namespace

bool AsyncGPUReadbackRequest::done() const { return state_ && state_->done; }
// An empty handle reports an error though it is never done.
bool AsyncGPUReadbackRequest::hasError() const { return !state_ || state_->error; }
int AsyncGPUReadbackRequest::width() const { return state_ ? state_->width : 0; }
int AsyncGPUReadbackRequest::height() const { return state_ ? state_->height : 0; }

const std::vector<std::uint8_t>& AsyncGPUReadbackRequest::GetData() const {
  // Static, so the returned reference outlives the call.
  static const std::vector<std::uint8_t> none;
  return state_ && state_->done && !state_->error ? state_->data : none;
}

void AsyncGPUReadbackRequest::WaitForCompletion() {
  if (state_ && !state_->done) Finish(*state_);
}

AsyncGPUReadbackRequest AsyncGPUReadback::Request(const RenderTextureRef& texture, int mip) {
  auto& d = D();
  AsyncGPUReadbackRequest request;
  request.state_ = std::make_shared<detail::ReadbackState>();
  auto& state = *request.state_;
  state.framesLeft = d.latency;
  if (d.failures > 0) {
    --d.failures;
    state.fail = true;
  }
  const int levels = texture ? texture->mipmapCount() : 0;
  // An unusable texture or mip fails at once, with size 0 and without entering the pending list.
  if (!texture || texture->released() || mip < 0 || mip >= levels) {
    state.fail = true;
    Finish(state);
    return request;
  }
  // Mip 3 of a 256 x 4 texture is 32 x 1; the floor stops a side from reaching 0.
  state.width = std::max(texture->width() >> mip, 1);
  state.height = std::max(texture->height() >> mip, 1);
  if (!state.fail) Snapshot(state, *texture, mip);
  if (!d.inLoop) {
    d.inLoop = true;
    PlayerLoop::AddCallback(LoopStage::EndOfFrame, EndOfFrame);
  }
  d.pending.push_back(request.state_);
  return request;
}

void AsyncGPUReadback::SetLatencyFrames(int frames) { D().latency = std::max(frames, 1); }
void AsyncGPUReadback::FailNextRequests(int count) { D().failures = std::max(count, 0); }
void AsyncGPUReadback::SetStalled(bool stalled) { D().stalled = stalled; }

}  // namespace engine::render
