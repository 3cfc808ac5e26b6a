#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Censorship {

/// A set of UTF-16 words with open addressing, looked up by view without copying. Callers that
/// ask several sets about one word hash it once and pass the hash.
class TextFilterWordSet {
 public:
  /// Adds the word; returns false when it was already there.
  bool Insert(std::u16string_view word);
  bool Contains(std::u16string_view word) const { return Find(word, Hash(word)) >= 0; }
  bool Contains(std::u16string_view word, uint64_t hash) const { return Find(word, hash) >= 0; }
  /// The word's place in insertion order, or -1 when absent.
  int32_t Find(std::u16string_view word) const { return Find(word, Hash(word)); }
  /// The same with the word's `Hash` already known.
  int32_t Find(std::u16string_view word, uint64_t hash) const {
    if (size_ == 0) return -1;
    // Most words asked about are in no set: a bit per hash, in a table that stays in the
    // nearest cache, turns them away before the slots are touched.
    const size_t bit = (hash >> 40) & (slots_.size() * 8 - 1);
    if (!((filter_[bit >> 6] >> (bit & 63)) & 1)) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.index < 0) return -1;
      if (slot.hash == hash && slot.length == word.size() &&
          std::u16string_view(arena_.data() + slot.offset, slot.length) == word) {
        return slot.index;
      }
    }
  }
  size_t size() const { return size_; }
  /// Calls `f(word)` for every word, in no particular order.
  template <typename F>
  void ForEach(F&& f) const {
    for (const Slot& slot : slots_) {
      if (slot.index >= 0) f(std::u16string_view(arena_.data() + slot.offset, slot.length));
    }
  }
  void Clear();
  bool empty() const { return size_ == 0; }

  /// Four units per step: words are short, and this runs for every word of every message.
  static uint64_t Hash(std::u16string_view word) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ (word.size() * 0xff51afd7ed558ccdull);
    const char16_t* p = word.data();
    size_t n = word.size();
    for (; n >= 4; n -= 4, p += 4) {
      uint64_t block;
      std::memcpy(&block, p, sizeof(block));
      h = Mix(h ^ block) * 0x9e3779b97f4a7c15ull;
    }
    if (n > 0) {
      // Unit by unit: a copy of variable length would be a call.
      uint64_t block = 0;
      for (size_t k = 0; k < n; ++k) block |= uint64_t{p[k]} << (16 * k);
      h = Mix(h ^ block) * 0x9e3779b97f4a7c15ull;
    }
    return Mix(h);
  }

 private:
  static uint64_t Mix(uint64_t h) {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
  }

  struct Slot {
    uint64_t hash = 0;
    int32_t index = -1;  // insertion order
    uint32_t offset = 0;  // in arena_
    uint32_t length = 0;
  };

  void Grow();
  void Mark(uint64_t hash);

  std::vector<Slot> slots_;
  std::vector<uint64_t> filter_;  // 8 bits per slot
  // All words back to back, so that a lookup touches one slot and one stretch of this buffer.
  std::u16string arena_;
  size_t size_ = 0;
};

}  // namespace Censorship
