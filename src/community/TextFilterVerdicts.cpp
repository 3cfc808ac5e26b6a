/*
 * Writes each new verdict to the front of its set and shifts the others back, so slot order is age
 * order and the last one drops out.
 */
#include "community/TextFilterVerdicts.h"

#include <algorithm>

namespace Censorship {

TextFilterVerdicts::TextFilterVerdicts() : slots_(kSets * kWays) {}

void TextFilterVerdicts::Remember(std::u16string_view letters, uint64_t hash, bool partial, bool verdict) {
  if (letters.size() > kMaxLetters) return;
  Slot* set = &slots_[Index(hash)];
  // Copies from the back because the two ranges overlap.
  std::copy_backward(set, set + kWays - 1, set + kWays);
  Slot& slot = set[0];
  slot.tag = Tag(hash, partial);
  slot.length = static_cast<uint8_t>(letters.size());
  slot.verdict = verdict ? 1 : 0;
  std::copy(letters.begin(), letters.end(), slot.letters);
}

}  // namespace Censorship
