#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <span>

namespace engine::jobs {

enum class Allocator { Temp, TempJob, Persistent };

/// A fixed-length buffer that jobs share with the main thread. Copies are handles to the same
/// elements; Dispose lets go of this handle, and the elements live until the last handle (a job
/// still holding one, say) is gone, so a disposed array never leaves a job writing freed memory.
template <class T>
class NativeArray {
 public:
  NativeArray() = default;
  /// Zero-initialised elements.
  NativeArray(int length, Allocator = Allocator::Persistent) : data_(Allocate(std::max(length, 0))), length_(std::max(length, 0)) {}
  NativeArray(std::span<const T> source, Allocator allocator = Allocator::Persistent)
      : NativeArray(static_cast<int>(source.size()), allocator) {
    std::copy(source.begin(), source.end(), data_.get());
  }

  bool IsCreated() const { return data_ != nullptr; }
  int Length() const { return length_; }
  void Dispose() {
    data_.reset();
    length_ = 0;
  }

  T& operator[](int index) const {
    assert(index >= 0 && index < length_);
    return data_[static_cast<size_t>(index)];
  }
  std::span<T> AsSpan() const { return {data_.get(), static_cast<size_t>(length_)}; }
  void CopyFrom(std::span<const T> source) const {
    assert(static_cast<int>(source.size()) == length_);
    std::copy(source.begin(), source.end(), data_.get());
  }

 private:
  // Whole cache lines of their own: a small array written by one worker (a job's flag, say) must
  // not share a line with data other workers write, or every access bounces the line.
  static constexpr size_t kLine = 64;

  static std::shared_ptr<T[]> Allocate(int length) {
    const size_t count = static_cast<size_t>(length);
    const size_t bytes = std::max<size_t>((count * sizeof(T) + kLine - 1) / kLine * kLine, kLine);
    T* elements = static_cast<T*>(::operator new[](bytes, std::align_val_t(std::max(kLine, alignof(T)))));
    std::uninitialized_value_construct_n(elements, count);
    return std::shared_ptr<T[]>(elements, [count](T* p) {
      std::destroy_n(p, count);
      ::operator delete[](p, std::align_val_t(std::max(kLine, alignof(T))));
    });
  }

  std::shared_ptr<T[]> data_;
  int length_ = 0;
};

}  // namespace engine::jobs
