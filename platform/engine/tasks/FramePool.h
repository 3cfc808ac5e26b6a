#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

/// Recycles task frames by size class: spawning a task then costs no trip to malloc. Main
/// thread only, like the tasks themselves. Under the address sanitizer frames go to the heap,
/// so freed frames are still caught.
class FramePool {
 public:
  static void* Allocate(std::size_t size) {
#ifndef __SANITIZE_ADDRESS__
    std::size_t index = (size + kGrain - 1) / kGrain;
    if (index < kClasses) {
      if (Block* block = free_[index]) {
        free_[index] = block->next;
        return block;
      }
      return ::operator new(index * kGrain);
    }
#endif
    return ::operator new(size);
  }

  static void Free(void* frame, std::size_t size) noexcept {
#ifndef __SANITIZE_ADDRESS__
    std::size_t index = (size + kGrain - 1) / kGrain;
    if (index < kClasses) {
      auto* block = static_cast<Block*>(frame);
      block->next = free_[index];
      free_[index] = block;
      return;
    }
#endif
    (void)size;
    ::operator delete(frame);
  }

 private:
  struct Block {
    Block* next;
  };
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kClasses = 9;  // frames up to 512 bytes are recycled
  static inline Block* free_[kClasses] = {};
};

}  // namespace engine::detail
