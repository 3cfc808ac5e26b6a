/*
 * Sizes a buffer's byte storage and decides whether an upload may be copied into it. SetData calls
 * Accepts before its memcpy, so these checks keep the copy within bytes_.
 */
#include "engine/render/GraphicsBuffer.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine::render {

namespace {
constexpr size_t kMaxBytes = size_t{1} << 30;
}

GraphicsBuffer::GraphicsBuffer(Target target, int count, int stride)
    : target_(target), count_(std::max(count, 1)), stride_(std::max(stride, 1)) {
  // Widened before multiplying, since 65536 x 65536 already overflows an int.
  const size_t size = static_cast<size_t>(count_) * static_cast<size_t>(stride_);
  if (size > kMaxBytes) {
    Debug::LogError("GraphicsBuffer: " + std::to_string(count_) + " x " + std::to_string(stride_) +
                    " bytes is more than a buffer may hold.");
    // bytes_ stays empty while count_ keeps the requested number, so this flag is what makes
    // Accepts refuse uploads.
    valid_ = false;
    return;
  }
  bytes_.assign(size, 0);
}

bool GraphicsBuffer::Accepts(size_t elementSize, size_t elements) const {
  if (!valid_) {
    Debug::LogError("GraphicsBuffer: SetData on a released buffer.");
    return false;
  }
  // The element size must equal the stride even if the total would fit; fewer elements than count_
  // are fine.
  if (elementSize != static_cast<size_t>(stride_) || elements > static_cast<size_t>(count_)) {
    Debug::LogError("GraphicsBuffer: SetData of " + std::to_string(elements) + " elements of " +
                    std::to_string(elementSize) + " bytes does not fit " + std::to_string(count_) + " x " +
                    std::to_string(stride_) + ".");
    return false;
  }
  return true;
}

}  // namespace engine::render
