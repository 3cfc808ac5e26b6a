#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Censorship {

/// A set of UTF-16 words with open addressing, looked up by view without copying.
class TextFilterWordSet {
 public:
  /// Adds the word; returns false when it was already there.
  bool Insert(std::u16string_view word);
  bool Contains(std::u16string_view word) const { return Find(word) >= 0; }
  /// The word's place in insertion order, or -1 when absent.
  int32_t Find(std::u16string_view word) const;
  size_t size() const { return size_; }
  void Clear();
  bool empty() const { return size_ == 0; }

  static uint64_t Hash(std::u16string_view word);

 private:
  struct Slot {
    uint64_t hash = 0;
    int32_t index = -1;  // into words_
  };

  void Grow();

  std::vector<Slot> slots_;
  // All words back to back, so that a lookup touches one slot and one stretch of this buffer.
  std::u16string arena_;
  std::vector<std::pair<uint32_t, uint32_t>> words_;  // offset and length in arena_
  size_t size_ = 0;
};

}  // namespace Censorship
