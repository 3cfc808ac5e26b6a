#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::render {

/// A GPU buffer of `count` elements of `stride` bytes. Headless it keeps the uploaded bytes.
class GraphicsBuffer {
 public:
  enum class Target { Structured = 16, Raw = 32, Append = 64, Counter = 128, IndirectArguments = 256, Constant = 512 };

  /// Count and stride below 1 become 1; a size beyond 1 GB is refused (an empty, invalid buffer).
  GraphicsBuffer(Target target, int count, int stride);

  std::string name;
  Target target() const { return target_; }
  int count() const { return count_; }
  int stride() const { return stride_; }
  bool IsValid() const { return valid_; }
  void Release() { valid_ = false; }
  /// How many uploads reached it.
  int uploads() const { return uploads_; }

  /// Uploads elements from the start; more bytes than the buffer holds, a released buffer or a
  /// type of another size than the stride is refused with an error log.
  template <class T>
  void SetData(const std::vector<T>& data) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!Accepts(sizeof(T), data.size())) return;
    if (!data.empty()) std::memcpy(bytes_.data(), data.data(), data.size() * sizeof(T));
    ++uploads_;
  }
  /// The buffer's elements as T (all of them).
  template <class T>
  std::vector<T> GetData() const {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<T> out(sizeof(T) == 0 ? 0 : bytes_.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), bytes_.data(), out.size() * sizeof(T));
    return out;
  }

 private:
  bool Accepts(size_t elementSize, size_t elements) const;
  Target target_;
  int count_, stride_;
  bool valid_ = true;
  int uploads_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::render
