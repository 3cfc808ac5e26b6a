/*
 * Keeps words in a hash table with linear probing, their letters in one shared arena and a bit
 * filter in front. Insert and Grow must update slots and filter together, since Find trusts a
 * clear filter bit to mean absent.
 */
#include "community/TextFilterWordSet.h"

namespace Censorship {

bool TextFilterWordSet::Insert(std::u16string_view word) {
  const uint64_t h = Hash(word);
  if (Find(word, h) >= 0) return false;
  // At most half the slots are used, so every probe meets a free one and ends. With 16 slots the
  // ninth word triggers growth.
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = h & mask;
  while (slots_[i].index >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{h, static_cast<int32_t>(size_), static_cast<uint32_t>(arena_.size()),
                   static_cast<uint32_t>(word.size())};
  Mark(h);
  arena_.append(word);
  ++size_;
  return true;
}

void TextFilterWordSet::Mark(uint64_t hash) {
  const size_t bit = (hash >> 40) & (slots_.size() * 8 - 1);
  filter_[bit >> 6] |= uint64_t{1} << (bit & 63);
}

void TextFilterWordSet::Clear() {
  slots_.clear();
  filter_.clear();
  arena_.clear();
  size_ = 0;
}

void TextFilterWordSet::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  // Bit positions depend on the slot count, so the filter is rebuilt with the table: 16 slots give
  // 128 bits, or two elements.
  filter_.assign(slots_.size() / 8, 0);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index < 0) continue;
    Mark(slot.hash);
    size_t i = slot.hash & mask;
    while (slots_[i].index >= 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace Censorship
