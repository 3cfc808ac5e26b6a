/*
 * Keeps a ring of per-frame samples for each started recorder. StartNew puts a shared state into
 * the registry's weak list and hooks SampleFrame to the end of the frame; SampleFrame then writes
 * one value into each running ring, and the readers work out positions from `next` and `count`.
 * Only recorders own a state, so one whose last recorder is gone leaves the list at the next
 * sampling.
 */
#include "engine/render/FrameTimeRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace engine::render {

struct detail::FrameTimeRecorderState {
  std::string counter;
  std::vector<std::int64_t> ring;
  // Slot the next sample goes to; once the ring is full, it also holds the oldest sample.
  int next = 0;
  int count = 0;
  bool running = true;
};

namespace {

constexpr std::array<std::string_view, 10> kKnownCounters = {
    "System Used Memory",           "CPU Total Frame Time",       "CPU Main Thread Frame Time",
    "CPU Main Thread Present Wait Time", "CPU Render Thread Frame Time", "GPU Frame Time",
    "Draw Calls Count",             "Triangles Count",            "Vertices Count",
    "SetPass Calls Count",
};

struct RecorderRegistry {
  std::vector<std::weak_ptr<detail::FrameTimeRecorderState>> running;
  std::map<std::string, std::int64_t, std::less<>> values;
  // Keeps SampleFrame from being added twice, which would record two samples per frame.
  bool hooked = false;
};

RecorderRegistry& Registry() {
  static RecorderRegistry registry;
  return registry;
}

const bool registered = OnReset([] { Registry() = RecorderRegistry(); });

std::int64_t FrameNanoseconds() {
  double ns = static_cast<double>(Time::unscaledDeltaTime()) * 1e9;
  // Written as a negation so that NaN gives 0 too, like zero and negative times.
  if (!(ns > 0)) return 0;
  // The cap keeps the cast inside the int64 range, which ends near 9.22e18.
  return static_cast<std::int64_t>(std::min(ns, 9.0e18));
}

// Records one sample per frame into every running recorder, at the end of the frame.
void SampleFrame() {
  auto& registry = Registry();
  const std::int64_t frame = FrameNanoseconds();
  // Expired and disposed states go first, because the loop below uses lock() without a null check.
  std::erase_if(registry.running, [](const auto& weak) {
    auto state = weak.lock();
    return !state || !state->running;
  });
  for (auto& weak : registry.running) {
    auto state = weak.lock();
    std::int64_t sample = frame;
    if (state->counter != FrameTimeRecorder::kMainThreadFrameTime && state->counter != FrameTimeRecorder::kTotalFrameTime) {
      auto it = registry.values.find(state->counter);
      // A counter without a set value records 0, so its ring still advances.
      sample = it == registry.values.end() ? 0 : it->second;
    }
    state->ring[static_cast<size_t>(state->next)] = sample;
    // With capacity 3, four samples leave `next` at 1 and `count` at 3.
    state->next = (state->next + 1) % static_cast<int>(state->ring.size());
    state->count = std::min(state->count + 1, static_cast<int>(state->ring.size()));
  }
}

}  // namespace

FrameTimeRecorder FrameTimeRecorder::StartNew(std::string_view counter, int capacity) {
  FrameTimeRecorder recorder;
  // A ring of size 0 would make SampleFrame divide by zero, hence the capacity check.
  if (!IsKnownCounter(counter) || capacity < 1) return recorder;
  auto& registry = Registry();
  if (!registry.hooked) {
    registry.hooked = true;
    PlayerLoop::AddCallback(LoopStage::EndOfFrame, SampleFrame);
  }
  recorder.state_ = std::make_shared<detail::FrameTimeRecorderState>();
  recorder.state_->counter = std::string(counter);
  recorder.state_->ring.assign(static_cast<size_t>(capacity), 0);
  registry.running.push_back(recorder.state_);
  return recorder;
}

bool FrameTimeRecorder::valid() const { return state_ && state_->running; }

int FrameTimeRecorder::capacity() const { return valid() ? static_cast<int>(state_->ring.size()) : 0; }

int FrameTimeRecorder::count() const { return valid() ? state_->count : 0; }

int FrameTimeRecorder::CopyTo(std::span<std::int64_t> out) const {
  if (!valid()) return 0;
  int size = static_cast<int>(state_->ring.size());
  int n = std::min(state_->count, static_cast<int>(out.size()));
  // Adding `size` keeps the dividend from going negative: size 4, next 1 and count 3 give (1 - 3 +
  // 4) % 4 = 2. If `out` is shorter than `count`, the newest samples are the ones left out.
  int oldest = (state_->next - state_->count + size) % size;
  for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = state_->ring[static_cast<size_t>((oldest + i) % size)];
  return n;
}

std::int64_t FrameTimeRecorder::LastValue() const {
  if (!valid() || state_->count == 0) return 0;
  const int size = static_cast<int>(state_->ring.size());
  return state_->ring[static_cast<size_t>((state_->next - 1 + size) % size)];
}

bool FrameTimeRecorder::IsKnownCounter(std::string_view counter) {
  return std::find(kKnownCounters.begin(), kKnownCounters.end(), counter) != kKnownCounters.end();
}

void FrameTimeRecorder::SetCounterValue(std::string_view counter, std::int64_t value) {
  Registry().values[std::string(counter)] = value;
}

void FrameTimeRecorder::Dispose() {
  // Copies of a recorder share the state, so all of them turn invalid. The registry entry stays
  // until the next SampleFrame, which is why activeCount tests `running` as well.
  if (state_) state_->running = false;
}

int FrameTimeRecorder::activeCount() {
  int n = 0;
  for (auto& weak : Registry().running)
    if (auto state = weak.lock(); state && state->running) ++n;
  return n;
}

}  // namespace engine::render
