#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::render {

namespace detail {
struct WarmUpJob;
}

/// A background job the engine runs; poll it once per frame.
class JobHandle {
 public:
  JobHandle() = default;
  /// True once the job ran (a default handle counts as done).
  bool IsCompleted() const;

 private:
  friend class GraphicsStateCollection;
  std::shared_ptr<detail::WarmUpJob> state_;
};

/// One request made of the pipeline-state creator: which collection and how many states.
struct WarmUpRequest {
  std::string collection;
  int count = 0;
};

/// A traced list of pipeline states (shader variants with their render states) that the engine
/// can create progressively in a background job. Loaded as a JSON resource; the states the
/// device has created are kept by the engine per collection name, so they stay created when the
/// asset is unloaded and loaded again.
class GraphicsStateCollection {
 public:
  std::string name;
  int totalGraphicsStateCount = 0;
  int variantCount = 0;
  /// Name of the quality level the trace was recorded at (may be empty).
  std::string qualityLevelName;
  /// States this device cannot create (headless stand-in of a driver that refuses some).
  int unwarmableCount = 0;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("totalGraphicsStateCount", totalGraphicsStateCount);
    v("variantCount", variantCount);
    v("qualityLevelName", qualityLevelName);
    v("unwarmableCount", unwarmableCount);
  }

  /// States of this collection the device has created so far.
  int completedWarmupCount() const;
  /// Creates up to `count` more states in a background job that finishes at the start of a
  /// later frame (see SetJobFrames).
  JobHandle WarmUpProgressively(int count) const;

  /// Frames a warm-up job takes (default 1: done at the start of the next frame).
  static void SetJobFrames(int frames);
  /// Every warm-up request made since the last reset, in order.
  static const std::vector<WarmUpRequest>& requests();
  /// Forgets the created states of one collection (a device whose driver cache was cleared).
  static void ForgetCreatedStates(const std::string& collectionName);
};

}  // namespace engine::render
