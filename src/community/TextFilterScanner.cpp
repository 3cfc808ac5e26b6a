/*
 * Searches one text for rule hits and, if given a mask, marks the units to hide. Run and RunAscii
 * look for symbols in the raw text, may stop at the quick test, and otherwise let Split reduce the
 * text to folded letters with word and chunk spans and the origin of each letter. Scan shields
 * allowed chunks, then tries words, spelt-out joins, split pairs and phrases. Words and joins go
 * through Breaks, Decide and Matches to the rules, and Hit maps letters back to text positions.
 * The buffers are members reused from text to text, so one scanner handles one text at a time.
 */
#include "community/TextFilterScanner.h"

#include <algorithm>

#include "community/TextFilterChars.h"
#include "community/TextFilterRules.h"

namespace Censorship {
namespace {

using C = TextFilterChars;

}  // namespace

// Keeps pointers to the rules and the mask, so both must outlive the scan. The chunk readings have
// to be cleared because ChunkReading takes a filled span list as belonging to the current chunks.
// The letter and span buffers are left alone, as Split overwrites them.
void TextFilter::Scanner::Start(const Rules& ruleSet, uint8_t* marks) {
  rules = &ruleSet;
  chars = &C::Get();
  mask = marks;
  found = false;
  textInfo = 0;
  for (auto& spans : chunkReadingSpans) spans.clear();
  for (auto& readings : chunkReadings) readings.clear();
}

bool TextFilter::Scanner::Run(const Rules& ruleSet, std::u16string_view input, uint8_t* marks, bool quick) {
  Start(ruleSet, marks);
  text = input;
  // An all-ASCII text cannot hold a symbol that starts beyond ASCII (emoji, signs).
  char16_t units = 0;
  // The OR of all units reaches 0x80 exactly when some unit does, so one comparison after the loop
  // tells whether the text is pure ASCII.
  for (const char16_t c : text) units |= c;
  if (!rules->symbols.empty() && (units >= 0x80 || rules->HasAsciiSymbol())) {
    MatchSymbols();
    if (Done()) return true;
  }
  // Most chat holds no rule at all: the symbols were all there was to find.
  if (quick && rules->ProvesClean(text)) return found;
  Split(text.data(), text.size());
  return Scan();
}

// The input must be pure ASCII: one byte is taken as one unit, which also makes byte offsets valid
// mask positions. The member text stays empty, because after the symbols the passes work on what
// Split stores.
bool TextFilter::Scanner::RunAscii(const Rules& ruleSet, std::string_view input, uint8_t* marks, bool quick) {
  Start(ruleSet, marks);
  text = {};
  // Only symbols made of ASCII can occur in ASCII text.
  for (const auto& symbol : rules->AsciiSymbols()) {
    // Going on from the end of the hit needs a symbol of at least one unit, which Rules::Add
    // ensures.
    for (size_t at = input.find(symbol); at != std::string_view::npos; at = input.find(symbol, at + symbol.size())) {
      found = true;
      if (!mask) return true;
      std::fill(mask + at, mask + at + symbol.size(), uint8_t{1});
    }
  }
  if (quick && rules->ProvesClean(input)) return found;
  Split(input.data(), input.size());
  return Scan();
}

bool TextFilter::Scanner::Scan() {
  anyShielded = false;
  if (!rules->allowedLatin.empty() || !rules->allowedCyrillic.empty()) {
    for (size_t k = 0; k < chunks.size(); ++k) {
      // A chunk of a single word needs no shield, as Rules::Matches asks the allowed entries about
      // that word itself. The shield is for parts of an allowed chunk that would be banned on
      // their own.
      if (!chunkFacts[k].split || !IsAllowed(chunks[k])) continue;
      // Zeroed at the first allowed chunk only; while anyShielded is false the contents may be
      // left from an earlier text.
      if (!anyShielded) shielded.assign(letters.size(), 0);
      anyShielded = true;
      std::fill(shielded.begin() + chunks[k].start, shielded.begin() + chunks[k].end, uint8_t{1});
    }
  }

  MatchWords();
  MatchSpaced();
  MatchSplitWords();
  MatchPhrases();
  return found;
}

// Works on the raw units, so hits index the mask directly, without origins. The whole symbol is
// marked, including its first unit, unlike in Hit.
void TextFilter::Scanner::MatchSymbols() {
  for (const auto& symbol : rules->symbols) {
    for (size_t at = text.find(symbol); at != std::u16string_view::npos; at = text.find(symbol, at + symbol.size())) {
      found = true;
      if (!mask) return;
      std::fill(mask + at, mask + at + symbol.size(), uint8_t{1});
    }
  }
}

// Spans are half-open ranges over letters, not over the text. "d.a.r.n ok" gives the letters
// "darnok" with origins 0, 2, 4, 6, 8, 9, the words [0,1) [1,2) [2,3) [3,4) [4,6) and the chunks
// [0,4) and [4,6). Whitespace closes both word and chunk, other non-word units just the word.
template <typename Unit>
void TextFilter::Scanner::Split(const Unit* const in, const size_t size) {
  // Written in place through pointers (no text has more letters, words or chunks than units)
  // with the open word and chunk in locals: this loop sees every unit of every message.
  char16_t* const out = letters.Prepare(size);
  int32_t* const from = origins.Prepare(size);
  Span* const wordOut = words.Prepare(size);
  Span* const chunkOut = chunks.Prepare(size);
  ChunkFacts* const factOut = chunkFacts.Prepare(size);
  const uint32_t* const table = chars->Entries();
  int32_t length = 0;
  size_t wordCount = 0;
  size_t chunkCount = 0;
  int32_t wordStart = -1;
  int32_t chunkStart = -1;
  int32_t wordsInChunk = 0;
  int32_t shortestWordInChunk = INT32_MAX;
  uint8_t infoInChunk = 0;
  uint8_t infoInText = 0;
  // A word only ever holds letters, so an open word is never empty.
  for (size_t i = 0; i <= size; ++i) {
    uint8_t info = C::kSpace;  // the end of the text closes like whitespace
    uint32_t entry = 0;
    if (i < size) {
      // An entry packs the folded unit in its low 16 bits, the flags of the unit as written in the
      // next 8 and the flags of the folded unit in the top 8.
      entry = table[static_cast<char16_t>(in[i])];
      info = static_cast<uint8_t>(entry >> 16);
    }
    if (info & C::kSpace) {
      if (wordStart >= 0) {
        wordOut[wordCount++] = Span{wordStart, length};
        ++wordsInChunk;
        shortestWordInChunk = std::min(shortestWordInChunk, length - wordStart);
        wordStart = -1;
      }
      if (chunkStart >= 0) {
        // A chunk that left no letters, such as a lone dash between spaces, is not stored, so the
        // chunks around it become neighbours and no stored chunk is empty.
        if (length > chunkStart) {
          chunkOut[chunkCount] = Span{chunkStart, length};
          factOut[chunkCount++] = ChunkFacts{shortestWordInChunk, wordsInChunk > 1, infoInChunk};
          infoInText |= infoInChunk;
        }
        chunkStart = -1;
        wordsInChunk = 0;
        shortestWordInChunk = INT32_MAX;
        infoInChunk = 0;
      }
      continue;
    }
    if (chunkStart < 0) chunkStart = length;
    // A dropped unit leaves the open word open, so the letters on both sides of it stay one word.
    if (info & C::kDropped) continue;
    const auto folded = static_cast<uint8_t>(entry >> 24);
    if (folded & C::kWord) {
      if (wordStart < 0) wordStart = length;
      out[length] = static_cast<char16_t>(entry);
      from[length] = static_cast<int32_t>(i);
      ++length;
      infoInChunk |= folded;
    } else if (wordStart >= 0) {
      wordOut[wordCount++] = Span{wordStart, length};
      ++wordsInChunk;
      shortestWordInChunk = std::min(shortestWordInChunk, length - wordStart);
      wordStart = -1;
    }
  }
  // The flags of all stored letters together. Later passes use them to skip Cyrillic and unspaced
  // checks for the whole text.
  textInfo = infoInText;
  letters.count = static_cast<size_t>(length);
  origins.count = static_cast<size_t>(length);
  words.count = wordCount;
  chunks.count = chunkCount;
  chunkFacts.count = chunkCount;
}

void TextFilter::Scanner::MatchWords() {
  for (const Span& word : words) {
    if (Done()) return;
    // Asking about the first letter is enough: shields cover whole chunks, and a word lies within
    // one chunk.
    if (!IsShielded(word.start)) Test(word, true);
  }
  // Punctuated chunks: "d.a.r.n" read as one word.
  for (size_t k = 0; k < chunks.size(); ++k) {
    if (Done()) return;
    // A part of one or two letters hints at spelling out. "d.a.r.n" is joined, while "push-back",
    // whose shortest part has four letters, is tested as two words only.
    if (chunkFacts[k].split && !IsShielded(chunks[k].start) && chunkFacts[k].shortestWord <= 2) {
      Test(chunks[k], true);
    }
  }
}

// Joins runs of short chunks, as in "d a r n". From each start the join grows chunk by chunk until
// a long chunk, the piece limit or the end of the text, and the longest one that breaks a rule is
// hit.
void TextFilter::Scanner::MatchSpaced() {
  const size_t count = chunks.size();
  for (size_t i = 0; i < count && !Done(); ++i) {
    if (chunks[i].Length() > MaxSpacedPieceLength) continue;
    bool allShort = IsShortWord(i);
    bool anyTwo = chunks[i].Length() == 2;
    int64_t last = -1;
    for (size_t j = i + 1; j < count && j <= i + (MaxSpacedPieces - 1) &&
                           chunks[j].Length() <= MaxSpacedPieceLength;
         ++j) {
      if (Done()) break;
      allShort = allShort && IsShortWord(j);
      anyTwo = anyTwo || chunks[j].Length() == 2;
      // "is it on" reads as ordinary short words, not as a spelt-out word.
      if (allShort && anyTwo) continue;
      const Span join{chunks[i].start, chunks[j].end};
      // Unspaced characters are let through below the minimum length, as entries in them can be
      // very short.
      if (join.Length() < MinSpacedLength && !HasUnspaced(join)) continue;
      MatchUnspaced(join);
      if (Breaks(join, true)) {
        // Later joins overwrite this, so the single Hit below covers the longest one and spares
        // just one first letter.
        last = static_cast<int64_t>(j);
        if (!mask) break;  // a check needs no longer join
      }
    }
    if (last >= 0) Hit(Span{chunks[i].start, chunks[static_cast<size_t>(last)].end});
  }
}

// Catches a word cut in two by a space, such as "d arn". Joining any two neighbours would ban
// harmless pairs, so both must be wholly Cyrillic or one must be a lone non-Cyrillic consonant.
// Wildcards and expressions are left out by passing false.
void TextFilter::Scanner::MatchSplitWords() {
  for (size_t k = 0; k + 1 < chunks.size() && !Done(); ++k) {
    const Span a = chunks[k];
    const Span b = chunks[k + 1];
    // Two short chunks have already been tried together by MatchSpaced.
    if (a.Length() <= MaxSpacedPieceLength && b.Length() <= MaxSpacedPieceLength) continue;
    const bool cyrillic = (textInfo & C::kCyrillic) && IsAllCyrillic(a) && IsAllCyrillic(b);
    if (cyrillic || IsLoneConsonant(a) || IsLoneConsonant(b)) {
      Test(Span{a.start, b.end}, false);
    }
  }
}

void TextFilter::Scanner::MatchPhrases() {
  if (rules->phrases.empty() || chunks.size() < 2) return;
  for (size_t s = 0; s < chunks.size(); ++s) {
    for (const bool cyrillic : {false, true}) {
      if (Done()) return;
      if (!rules->HasPhrases(cyrillic)) continue;
      // Its length and a few units of its reading rule out most chunks unread.
      const Span chunk = chunks[s];
      if (!rules->MayStartPhrase(static_cast<size_t>(chunk.Length()), cyrillic)) continue;
      const bool anyLetter = (chunkFacts[s].info & C::kLetter) != 0;
      // Has to agree with PlainReading, including its rule that a chunk without letters is not
      // read; otherwise the filter would be asked about units the chunk's reading does not have.
      const auto read = [&](int32_t at) {
        const char16_t c = letters[static_cast<size_t>(at)];
        return anyLetter ? chars->First(c, cyrillic) : c;
      };
      if (!rules->MayStartPhrase(read(chunk.start), chunk.Length() > 1 ? read(chunk.start + 1) : 0,
                                 read(chunk.end - 1), static_cast<size_t>(chunk.Length()), cyrillic)) {
        continue;
      }
      const auto* candidates = rules->PhrasesStartingWith(ChunkReading(s, cyrillic), cyrillic);
      if (!candidates) continue;
      for (const int index : *candidates) {
        const auto& pieces = rules->phrases[static_cast<size_t>(index)].pieces;
        if (s + pieces.size() > chunks.size()) continue;
        bool all = true;
        // Each view is compared at once, because the next ChunkReading may move the buffer behind
        // it.
        for (size_t k = 1; k < pieces.size() && all; ++k) all = pieces[k] == ChunkReading(s + k, cyrillic);
        if (all) Hit(Span{chunks[s].start, chunks[s + pieces.size() - 1].end});
        if (Done()) return;
      }
    }
  }
}

// Reads a chunk at most once per script and text. Offsets are stored instead of views, since the
// buffer moves as it grows, and a start of -1 means not read yet. The returned view holds until
// the next call for the same script.
std::u16string_view TextFilter::Scanner::ChunkReading(size_t chunk, bool cyrillic) {
  auto& spans = chunkReadingSpans[cyrillic ? 1 : 0];
  auto& buffer = chunkReadings[cyrillic ? 1 : 0];
  if (spans.empty()) spans.assign(chunks.size(), Span{-1, -1});
  Span& at = spans[chunk];
  if (at.start < 0) {
    at.start = static_cast<int32_t>(buffer.size());
    buffer += PlainReading(chunks[chunk], cyrillic, plain);
    at.end = static_cast<int32_t>(buffer.size());
  }
  return std::u16string_view(buffer).substr(static_cast<size_t>(at.start), static_cast<size_t>(at.Length()));
}

// Follows the script order of Decide: the Latin reading if there is a Latin letter, then the
// Cyrillic one if there is a Cyrillic letter. A chunk without either is not allowed by any entry.
bool TextFilter::Scanner::IsAllowed(Span span) {
  if (span.Length() <= 0) return false;
  bool latinLetter = false;
  bool cyrillic = false;
  for (int32_t k = span.start; k < span.end; ++k) {
    const uint8_t info = chars->Info(letters[static_cast<size_t>(k)]);
    latinLetter = latinLetter || ((info & C::kLetter) && !(info & C::kCyrillic));
    cyrillic = cyrillic || (info & C::kCyrillic);
  }
  if (latinLetter) {
    const bool allowed = rules->IsAllowed(PlainReading(span, false, plain), false);
    if (allowed || !cyrillic) return allowed;
  } else if (!cyrillic) {
    return false;
  }
  return rules->IsAllowed(PlainReading(span, true, plain), true);
}

// The unspaced search marks just the entry inside the span, whereas Breaks judges the span as a
// whole and marks all of it.
void TextFilter::Scanner::Test(Span span, bool partial) {
  if (partial && (textInfo & C::kUnspaced)) MatchUnspaced(span);
  if (Done()) return;
  if (Breaks(span, partial)) Hit(span);
}

// The verdicts are kept in the rules and outlast this text. Decide must therefore depend on
// nothing but the letters and partial; a look at neighbours, shields or the mask would make
// remembered answers wrong.
bool TextFilter::Scanner::Breaks(Span span, bool partial) {
  if (span.Length() <= 0) return false;
  // The verdict depends only on the letters, so repeated words and joins are decided once.
  const auto letterText = Text(span);
  const uint64_t hash = TextFilterWordSet::Hash(letterText);
  const int cached = rules->CachedVerdict(letterText, hash, partial);
  if (cached >= 0) return cached != 0;
  const bool verdict = Decide(span, partial);
  rules->RememberVerdict(letterText, hash, partial, verdict);
  return verdict;
}

bool TextFilter::Scanner::Decide(Span span, bool partial) {
  bool latinLetter = false;
  bool cyrillic = false;
  for (int32_t k = span.start; k < span.end; ++k) {
    const uint8_t info = chars->Info(letters[static_cast<size_t>(k)]);
    latinLetter = latinLetter || ((info & C::kLetter) && !(info & C::kCyrillic));
    cyrillic = cyrillic || (info & C::kCyrillic);
  }
  if (latinLetter) {
    const bool result = Matches(span, false, partial);
    if (result || !cyrillic) return result;
  } else if (!cyrillic) {
    return false;  // digits only
  }
  return Matches(span, true, partial);
}

// Tries the span in every mix of first and second readings of its ambiguous letters: three of them
// make 8 readings. Letters beyond MaxAmbiguousLetters keep their first reading, which bounds the
// work and must keep the shift below 32.
bool TextFilter::Scanner::Matches(Span span, bool cyrillic, bool partial) {
  reading.resize(static_cast<size_t>(span.Length()));
  ambiguous.clear();
  for (int32_t k = 0; k < span.Length(); ++k) {
    const char16_t c = letters[static_cast<size_t>(span.start + k)];
    reading[static_cast<size_t>(k)] = chars->First(c, cyrillic);
    if (chars->Second(c, cyrillic) != 0 && ambiguous.size() < static_cast<size_t>(MaxAmbiguousLetters)) {
      ambiguous.push_back(k);
    }
  }
  const uint32_t combinations = 1u << ambiguous.size();
  for (uint32_t combination = 0; combination < combinations; ++combination) {
    for (size_t j = 0; j < ambiguous.size(); ++j) {
      const auto k = static_cast<size_t>(ambiguous[j]);
      const char16_t c = letters[static_cast<size_t>(span.start) + k];
      // Bit j picks the reading of ambiguous letter j, so combination 5 (binary 101) takes the
      // second for letters 0 and 2. First readings are written back too, as the buffer still holds
      // the last mix.
      reading[k] = ((combination >> j) & 1u) ? chars->Second(c, cyrillic) : chars->First(c, cyrillic);
    }
    if (rules->Matches(reading, cyrillic, partial)) return true;
  }
  return false;
}

bool TextFilter::Scanner::HasUnspaced(Span span) const {
  if (!(textInfo & C::kUnspaced)) return false;
  for (int32_t k = span.start; k < span.end; ++k) {
    if (chars->Has(letters[static_cast<size_t>(k)], C::kUnspaced)) return true;
  }
  return false;
}

void TextFilter::Scanner::MatchUnspaced(Span span) {
  if (rules->unspaced.empty() || !HasUnspaced(span)) return;
  // A view into plain, which must not be rewritten before the loop ends. The reading has one unit
  // per letter, so position at is letter span.start + at.
  const std::u16string_view read = PlainReading(span, false, plain);
  // Every entry is searched from the start, and after each occurrence from its end, as a
  // search per entry would; only the entries that start with a unit of the reading are tried.
  if (unspacedNext.size() != rules->unspaced.size()) {
    unspacedNext.assign(rules->unspaced.size(), {0, 0});
    unspacedGeneration = 0;
  }
  if (++unspacedGeneration == 0) {
    // Wrapped: stamps from four billion searches ago must not pass for this one's.
    std::fill(unspacedNext.begin(), unspacedNext.end(), std::pair<uint32_t, int32_t>{0, 0});
    unspacedGeneration = 1;
  }
  for (size_t at = 0; at < read.size(); ++at) {
    const auto* candidates = rules->UnspacedStartingWith(read[at]);
    if (!candidates) continue;
    for (const uint32_t index : *candidates) {
      auto& next = unspacedNext[index];
      // An old stamp means the entry has not matched in this search, so its end position starts at
      // 0 without clearing the whole list each time.
      if (next.first != unspacedGeneration) next = {unspacedGeneration, 0};
      // Occurrences of one entry do not overlap: an entry "XX" in "XXX" hits at 0, and position 1
      // is skipped because the next may start at 2.
      if (static_cast<int32_t>(at) < next.second) continue;
      const auto& entry = rules->unspaced[index];
      if (read.substr(at, entry.size()) != entry) continue;
      next.second = static_cast<int32_t>(at + entry.size());
      const auto start = span.start + static_cast<int32_t>(at);
      Hit(Span{start, start + static_cast<int32_t>(entry.size())});
      if (Done()) return;
    }
  }
}

// The first letter stays visible unless it is an unspaced character. Marks go through origins, so
// units between the letters stay unmarked: a hit on "d.a.r.n" marks positions 2, 4 and 6. A
// one-letter hit may mark nothing and still sets found.
void TextFilter::Scanner::Hit(Span span) {
  found = true;
  if (!mask || span.Length() <= 0) return;
  const bool fromFirst = chars->Has(letters[static_cast<size_t>(span.start)], C::kUnspaced);
  for (int32_t k = span.start + (fromFirst ? 0 : 1); k < span.end; ++k) {
    mask[origins[static_cast<size_t>(k)]] = 1;
  }
}

bool TextFilter::Scanner::IsShortWord(size_t chunk) const {
  return rules->shortWords.Contains(Text(chunks[chunk]));
}

bool TextFilter::Scanner::IsAllCyrillic(Span span) const {
  if (span.Length() <= 0 || !(textInfo & C::kCyrillic)) return false;
  for (int32_t k = span.start; k < span.end; ++k) {
    if (!chars->Has(letters[static_cast<size_t>(k)], C::kCyrillic)) return false;
  }
  return true;
}

bool TextFilter::Scanner::IsLoneConsonant(Span span) const {
  if (span.Length() != 1) return false;
  const uint8_t info = chars->Info(letters[static_cast<size_t>(span.start)]);
  return (info & C::kLetter) && !(info & (C::kCyrillic | C::kUnspaced | C::kVowel));
}

std::u16string_view TextFilter::Scanner::Text(Span span) const {
  return std::u16string_view(letters.data() + span.start, static_cast<size_t>(span.Length()));
}

// Applies the letter rule of Rules::Normalize to letters that are already folded, so a chunk can
// equal an entry's key. Second readings are not tried. The result views out and is lost when the
// same buffer is used again.
std::u16string_view TextFilter::Scanner::PlainReading(Span span, bool cyrillic, std::u16string& out) const {
  const auto source = Text(span);
  out.assign(source.begin(), source.end());
  bool anyLetter = false;
  for (const char16_t c : source) anyLetter = anyLetter || chars->Has(c, C::kLetter);
  if (anyLetter) {
    for (auto& c : out) c = chars->First(c, cyrillic);
  }
  return out;
}

}  // namespace Censorship
