#include "community/TextFilterPrefilter.h"

#include <algorithm>
#include <type_traits>

#include "community/TextFilterChars.h"

namespace Censorship {
namespace {

using C = TextFilterChars;

// Rarity of a class that no ASCII unit has.
constexpr uint8_t kNoAscii = 100;

// Units with look-alike readings, and all their readings, lie below this.
constexpr char16_t kReadingUnits = 0x0530;

// Whether the splitter keeps the unit as a letter; `folded` gets what it keeps.
bool Kept(const C& chars, char16_t unit, char16_t& folded) {
  const uint32_t entry = chars.Entry(unit);
  const auto info = static_cast<uint8_t>(entry >> 16);
  const auto foldedInfo = static_cast<uint8_t>(entry >> 24);
  folded = static_cast<char16_t>(entry);
  return !(info & (C::kSpace | C::kDropped)) && (foldedInfo & C::kWord);
}

}  // namespace

char16_t TextFilterPrefilter::Script::Root(char16_t c) const {
  if (c >= kReadingUnits) return c;
  while (parent[c] != c) c = parent[c];
  return c;
}

void TextFilterPrefilter::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  const auto& chars = C::Get();
  // Common letters of chat first: a piece made of rare ones turns away more texts.
  constexpr std::u16string_view byFrequency = u"etaoinsrhldcumfpgwybvkxjqz";
  for (const bool cyrillic : {false, true}) {
    Script& script = cyrillic ? cyrillicScript_ : latinScript_;
    script.parent.resize(kReadingUnits);
    for (char16_t u = 0; u < kReadingUnits; ++u) script.parent[u] = u;
    const auto unite = [&](char16_t a, char16_t b) {
      a = script.Root(a);
      b = script.Root(b);
      if (a != b) script.parent[std::max(a, b)] = std::min(a, b);
    };
    for (char16_t u = 0; u < kReadingUnits; ++u) {
      const char16_t first = chars.First(u, cyrillic);
      const char16_t second = chars.Second(u, cyrillic);
      if (first < kReadingUnits) unite(u, first);
      if (second != 0 && second < kReadingUnits) unite(u, second);
    }
    script.classOfRoot.assign(65536, kOther);
    script.rarity.assign(65536, kNoAscii);
    script.plain.assign(65536, 0);
    script.rootOfClass.assign(1, 0);
    for (uint32_t u = 0; u < 65536; ++u) {
      char16_t folded = 0;
      if (!Kept(chars, static_cast<char16_t>(u), folded)) continue;
      const char16_t root = script.Root(folded);
      if (!chars.Has(folded, C::kCyrillic)) script.plain[root] = 1;
      if (u < 0x80) {
        const auto rank = byFrequency.find(folded);
        const auto rarity = static_cast<uint8_t>(rank == std::u16string_view::npos ? 20 : rank);
        script.rarity[root] = std::min(script.rarity[root], rarity);
      }
    }
  }
}

std::vector<uint8_t> TextFilterPrefilter::Classes(Script& script, std::u16string_view key, size_t most) {
  std::vector<uint8_t> out;
  size_t run = 0;
  for (const char16_t unit : key) {
    const char16_t root = script.Root(unit);
    uint8_t& id = script.classOfRoot[root];
    if (id == kOther) {
      if (script.classes >= kMaxClasses) {
        disabled_ = true;
        return {};
      }
      id = static_cast<uint8_t>(++script.classes);
      script.rootOfClass.push_back(root);
    }
    run = !out.empty() && out.back() == id ? run + 1 : 1;
    if (run <= most) out.push_back(id);
  }
  return out;
}

std::vector<TextFilterPrefilter::Form> TextFilterPrefilter::Forms(Script& script, std::u16string_view key, bool asIs) {
  std::vector<Form> forms{{Classes(script, key, 1), false}};
  if (asIs) {
    // Only worth a second window when cutting runs to one leaves a short key ("oon").
    auto two = Classes(script, key, 2);
    if (std::min(two.size(), kMaxGram) > std::min(forms[0].classes.size(), kMaxGram)) {
      forms.push_back({std::move(two), true});
    }
  }
  return forms;
}

void TextFilterPrefilter::Choose(Grams& grams, const Script& script, const std::vector<Form>& forms) {
  if (disabled_) return;
  size_t length = 0;
  for (const auto& form : forms) {
    if (form.classes.empty()) {
      grams.unbounded = true;
      return;
    }
    length = std::max(length, std::min(form.classes.size(), kMaxGram));
  }
  uint32_t best = 0;
  bool bestTwo = false;
  int bestScore = -1;
  for (const auto& form : forms) {
    if (form.classes.size() < length) continue;
    auto& chosen = grams.runs[form.two ? 1 : 0].chosen[length];
    for (size_t at = 0; at + length <= form.classes.size(); ++at) {
      uint32_t gram = 0;
      int score = 0;
      for (size_t k = 0; k < length; ++k) {
        gram = gram << 8 | form.classes[at + k];
        score += script.rarity[script.rootOfClass[form.classes[at + k]]];
      }
      // A piece another rule already needs costs nothing more.
      if (chosen.count(gram)) return;
      if (score > bestScore) bestScore = score, best = gram, bestTwo = form.two;
    }
  }
  auto& table = grams.runs[bestTwo ? 1 : 0];
  table.chosen[length].insert(best);
  table.any = true;
  if (length <= 2) {
    // Pairs of ideographs, say, need no look in ASCII text.
    bool ascii = true;
    for (size_t k = 0; k < length; ++k) ascii = ascii && script.rarity[script.rootOfClass[(best >> (8 * k)) & 0xFF]] < kNoAscii;
    table.asciiShortPieces = table.asciiShortPieces || ascii;
  }
  if (bestTwo) {
    grams.doubles.resize(256);
    for (size_t k = 1; k < length; ++k) {
      const uint32_t c = (best >> (8 * k)) & 0xFF;
      if (c == ((best >> (8 * (k - 1))) & 0xFF)) grams.doubles[c] = 1;
    }
  }
}

void TextFilterPrefilter::Add(std::u16string_view key, Target target) {
  Prepare();
  if (disabled_ || finished_) return;
  const bool asIs = target == Target::Exact;
  if (target != Target::Cyrillic) Choose(latin_, latinScript_, Forms(latinScript_, key, asIs));
  if (target != Target::Latin) Choose(cyrillic_, cyrillicScript_, Forms(cyrillicScript_, key, asIs));
}

void TextFilterPrefilter::AddPhrase(const std::vector<std::u16string>& pieces, bool cyrillic) {
  Prepare();
  if (disabled_ || finished_) return;
  Script& script = cyrillic ? cyrillicScript_ : latinScript_;
  std::vector<Form> forms;
  bool plain = true;
  for (const auto& piece : pieces) {
    if (piece.empty()) return;  // never equals a chunk's reading
    for (auto& form : Forms(script, piece, true)) {
      // A letter that only Cyrillic text gives keeps the phrase from texts without any.
      for (const uint8_t id : form.classes) plain = plain && script.plain[script.rootOfClass[id]] != 0;
      forms.push_back(std::move(form));
    }
  }
  Choose(cyrillic ? cyrillic_ : latin_, script, forms);
  if (cyrillic && plain) Choose(cyrillicPhrases_, script, forms);
}

void TextFilterPrefilter::AddUnbounded(bool cyrillic) {
  (cyrillic ? cyrillic_ : latin_).unbounded = true;
}

void TextFilterPrefilter::Table::Set::Build(const std::unordered_set<uint32_t>& pieces) {
  slots.clear();
  shift = 32;
  if (pieces.empty()) return;
  size_t size = 16;
  while (size < pieces.size() * 2) size *= 2;
  slots.assign(size, 0);
  for (size_t s = size; s > 1; s /= 2) --shift;
  const size_t mask = size - 1;
  for (const uint32_t piece : pieces) {
    size_t i = (piece * 2654435761u) >> shift;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = piece;
  }
}

void TextFilterPrefilter::Table::Finish() {
  pairs.assign(65536, 0);
  for (const uint32_t one : chosen[1]) {
    for (uint32_t before = 0; before < 256; ++before) pairs[before << 8 | one] |= kPair;
  }
  for (const uint32_t two : chosen[2]) pairs[two] |= kPair;
  for (const uint32_t piece : chosen[3]) pairs[piece & 0xFFFF] |= kEndsThree;
  for (const uint32_t piece : chosen[4]) pairs[piece & 0xFFFF] |= kEndsFour;
  shortPieces = !chosen[1].empty() || !chosen[2].empty();
  gate.assign(1024, 0);
  for (const size_t length : {3, 4}) {
    for (const uint32_t piece : chosen[length]) {
      const uint32_t bit = GateBit(piece);
      gate[bit >> 6] |= uint64_t{1} << (bit & 63);
    }
  }
  three.Build(chosen[3]);
  four.Build(chosen[4]);
  for (auto& set : chosen) set = {};
}

void TextFilterPrefilter::Finish() {
  Prepare();
  if (finished_) return;
  finished_ = true;
  const auto& chars = C::Get();
  for (Script* script : {&latinScript_, &cyrillicScript_}) {
    script->units.assign(65536, kSkip);
    for (uint32_t u = 0; u < 65536; ++u) {
      char16_t folded = 0;
      if (chars.Has(static_cast<char16_t>(u), C::kSpace)) {
        script->units[u] = kSpace;
      } else if (Kept(chars, static_cast<char16_t>(u), folded)) {
        script->units[u] = script->classOfRoot[script->Root(folded)];
      }
    }
  }
  cyrillicUnits_.assign(65536, 0);
  for (uint32_t u = 0; u < 65536; ++u) {
    char16_t folded = 0;
    if (Kept(chars, static_cast<char16_t>(u), folded) && chars.Has(folded, C::kCyrillic)) cyrillicUnits_[u] = 1;
  }
  for (Grams* grams : {&latin_, &cyrillic_, &cyrillicPhrases_}) {
    for (auto& table : grams->runs) table.Finish();
  }
  for (Script* script : {&latinScript_, &cyrillicScript_}) {
    const uint32_t classes = script->classes;
    std::vector<uint8_t> units = std::move(script->units);
    *script = Script{};
    script->units = std::move(units);
    script->classes = classes;
  }
}

namespace {

// The window with runs cut to two instead of one: every class marked in `doubled` (bit k for
// the class k places back) shows twice.
uint32_t Doubled(uint32_t window, uint32_t doubled) {
  uint32_t out = 0;
  int placed = 0;
  for (int k = 0; k < 4 && placed < 4; ++k) {
    const uint32_t c = (window >> (8 * k)) & 0xFF;
    out |= c << (8 * placed++);
    if (((doubled >> k) & 1) && placed < 4) out |= c << (8 * placed++);
  }
  return out;
}

}  // namespace

// Which runs of letters a match may lie on: within a chunk; across chunks of at most two
// letters (spelt out); a lone letter and its neighbour (a split word). A phrase needs one
// piece within one chunk. Cyrillic split words join any two chunks: those texts are read whole.
// The window runs on into the chunk after a lone letter; after any other chunk it starts
// afresh, and when the next chunk turns out to join it, that chunk's letters are added to the
// window kept from before. Pieces with runs cut to two always hold a doubled class, so they
// are looked for only when the window holds one; only classes that some such piece holds twice
// are marked, since showing any other run once can only make more windows look like pieces.
template <bool kChunks, bool kShort, bool kTwo, typename Unit>
int TextFilterPrefilter::Grams::Scan(const Unit* text, size_t size, const uint8_t* classes, State state,
                                     size_t from) const {
  using Index = std::make_unsigned_t<Unit>;
  const Table& one = runs[0];
  const Table& two = runs[1];
  const uint8_t* const twice = doubles.empty() ? nullptr : doubles.data();
  bool lookTwice = false;
  uint32_t window = state.window, doubled = state.doubled;
  uint32_t saved = state.saved, savedDoubled = state.savedDoubled;
  uint32_t letters = state.letters, before = state.before;
  // Adds one class of a chunk that joins the window kept from before (`flag`: it ran on).
  const auto join = [&](uint32_t& w, uint32_t& d, uint32_t c, uint32_t flag) __attribute__((always_inline)) {
    if (c == (w & 0xFF)) {
      if (!kTwo) {
        lookTwice = lookTwice || (twice && twice[c]);
        return false;
      }
      if (!twice[c] || (d & 1)) return false;
      d |= 1;
      return two.Ends(Doubled(w, d));
    }
    w = w << 8 | c;
    d = d << 1 | flag;
    return one.Ends(w) || (kTwo && (d & 0xF) && two.Ends(Doubled(w, d)));
  };
  // At the end of a chunk of `letters` letters.
  const auto close = [&]() __attribute__((always_inline)) {
    // Worked out without branches: which way a chunk ends is what chat makes hard to foretell.
    if (((before == 2) & (letters <= 2)) | ((before > 2) & (letters == 1))) {
      // Spelt out, or a lone letter after a long chunk: this chunk's one or two classes join.
      uint32_t w = saved, d = savedDoubled;
      for (int k = 1; k >= 0; --k) {
        const uint32_t c = (window >> (8 * k)) & 0xFF;
        if (c != 0 && join(w, d, c, (doubled >> k) & 1)) return true;
      }
      window = w, doubled = d;
    }
    const bool runsOn = letters == 1;
    before = runsOn ? 0 : letters;
    saved = runsOn ? saved : window;
    savedDoubled = runsOn ? savedDoubled : doubled;
    window = runsOn ? window : 0;
    doubled = runsOn ? doubled : 0;
    letters = 0;
    return false;
  };
  for (size_t i = from; i < size; ++i) {
    const uint32_t c = classes[static_cast<Index>(text[i])];
    if (c >= kSpace) {
      if (kChunks && c == kSpace && letters != 0 && close()) return kFound;
      continue;
    }
    if (c == (window & 0xFF)) {
      if (!kTwo) {
        // Nothing has run on before: the rest is followed with runs cut to two as well.
        if (twice && twice[c] && !lookTwice) {
          return Scan<kChunks, kShort, true>(text, size, classes, State{window, 0, saved, 0, letters, before}, i);
        }
        ++letters;
        continue;
      }
      ++letters;
      if (twice[c] && !(doubled & 1)) {
        doubled |= 1;
        if (two.Ends(Doubled(window, doubled))) return kFound;
      }
      continue;
    }
    ++letters;
    window = window << 8 | c;
    if (kTwo) doubled <<= 1;
    if (one.EndsQuickly<kShort>(window)) return kFound;
    if (kTwo && (doubled & 0xE) && two.Ends(Doubled(window, doubled))) return kFound;
  }
  if (kChunks && letters != 0 && close()) return kFound;
  return lookTwice ? kLookTwice : 0;
}

template <typename Unit>
bool TextFilterPrefilter::MayMatch(const Unit* text, size_t size) const {
  if (!prepared_ || disabled_) return true;
  if (latin_.any() && latin_.Occurs<true>(text, size, latinScript_.units.data())) return true;
  if (!cyrillic_.any() && !cyrillicPhrases_.any()) return false;
  // Only a text with a Cyrillic letter is read in the Cyrillic script word by word.
  bool cyrillic = false;
  if constexpr (sizeof(Unit) > 1) {
    uint8_t seen = 0;
    for (size_t i = 0; i < size; ++i) seen |= cyrillicUnits_[static_cast<char16_t>(text[i])];
    cyrillic = seen != 0;
  }
  if (cyrillic) return cyrillic_.any() && cyrillic_.Occurs<false>(text, size, cyrillicScript_.units.data());
  return cyrillicPhrases_.any() && cyrillicPhrases_.Occurs<true>(text, size, cyrillicScript_.units.data());
}

template bool TextFilterPrefilter::MayMatch(const char*, size_t) const;
template bool TextFilterPrefilter::MayMatch(const char16_t*, size_t) const;

}  // namespace Censorship
