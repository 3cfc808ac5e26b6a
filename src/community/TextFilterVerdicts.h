#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace Censorship {

/// Remembered verdicts of the scanner on folded letters: chat repeats its words, and a verdict
/// depends only on the letters and on whether partial matching was on. Of fixed size (512 KiB),
/// four entries of 32 bytes to a set: a new entry pushes out the oldest one of its set.
class TextFilterVerdicts {
 public:
  /// Longer letter runs are decided afresh each time (few chat words are this long).
  static constexpr size_t kMaxLetters = 12;

  TextFilterVerdicts();

  /// 1 or 0 when known, else -1. `hash` is `TextFilterWordSet::Hash` of the letters.
  int Find(std::u16string_view letters, uint64_t hash, bool partial) const {
    if (letters.size() > kMaxLetters) return -1;
    const Slot* set = &slots_[Index(hash)];
    const uint32_t tag = Tag(hash, partial);
    for (size_t way = 0; way < kWays; ++way) {
      const Slot& slot = set[way];
      if (slot.tag != tag || slot.length != letters.size()) continue;
      if (SameLetters(slot.letters, letters)) return slot.verdict;
    }
    return -1;
  }
  void Remember(std::u16string_view letters, uint64_t hash, bool partial, bool verdict);

 private:
  static constexpr size_t kSets = 4096;
  static constexpr size_t kWays = 4;

  struct alignas(32) Slot {
    uint32_t tag = 0;  // the other half of the hash, and the partial flag
    uint8_t length = 0xFF;  // 0xFF: no entry
    uint8_t verdict = 0;
    char16_t letters[kMaxLetters] = {};
  };
  static_assert(sizeof(Slot) == 32);

  // Four units at a time: chat words are a few units long, too short to pay for a call.
  static bool SameLetters(const char16_t* stored, std::u16string_view letters) {
    const char16_t* p = letters.data();
    size_t n = letters.size();
    for (; n >= 4; n -= 4, p += 4, stored += 4) {
      uint64_t a, b;
      std::memcpy(&a, stored, sizeof(a));
      std::memcpy(&b, p, sizeof(b));
      if (a != b) return false;
    }
    for (; n > 0; --n, ++p, ++stored) {
      if (*stored != *p) return false;
    }
    return true;
  }

  /// The first slot of the hash's set.
  static size_t Index(uint64_t hash) { return (hash & (kSets - 1)) * kWays; }
  static uint32_t Tag(uint64_t hash, bool partial) { return static_cast<uint32_t>(hash >> 32) ^ (partial ? 1u : 0u); }

  std::vector<Slot> slots_;
};

}  // namespace Censorship
