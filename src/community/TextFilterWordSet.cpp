#include "community/TextFilterWordSet.h"

namespace Censorship {

uint64_t TextFilterWordSet::Hash(std::u16string_view word) {
  // FNV-1a over units, then a final mix so that the low bits pick slots well.
  uint64_t h = 0xcbf29ce484222325ull;
  for (const char16_t unit : word) {
    h ^= unit;
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

int32_t TextFilterWordSet::Find(std::u16string_view word) const {
  if (size_ == 0) return -1;
  const uint64_t h = Hash(word);
  const size_t mask = slots_.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.index < 0) return -1;
    if (slot.hash != h) continue;
    const auto [offset, length] = words_[static_cast<size_t>(slot.index)];
    if (std::u16string_view(arena_).substr(offset, length) == word) return slot.index;
  }
}

bool TextFilterWordSet::Insert(std::u16string_view word) {
  if (Contains(word)) return false;
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const uint64_t h = Hash(word);
  const size_t mask = slots_.size() - 1;
  size_t i = h & mask;
  while (slots_[i].index >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{h, static_cast<int32_t>(words_.size())};
  words_.emplace_back(static_cast<uint32_t>(arena_.size()), static_cast<uint32_t>(word.size()));
  arena_.append(word);
  ++size_;
  return true;
}

void TextFilterWordSet::Clear() {
  slots_.clear();
  words_.clear();
  arena_.clear();
  size_ = 0;
}

void TextFilterWordSet::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index < 0) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].index >= 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace Censorship
