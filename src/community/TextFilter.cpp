/*
 * Checks texts for banned content and masks it, using one rule set built lazily from the rule
 * lists and shared by all calls. Pure ASCII goes to the scanner as bytes; other UTF-8 is converted
 * to UTF-16 and may leave early when a cheap test finds nothing. The scanner fills a mask with one
 * entry per unit, from which the masked text is made. Replacing the rule source or an engine reset
 * drops the rules, and the next scan rebuilds them.
 */
#include "community/TextFilter.h"

#include <cstring>
#include <memory>

#include <unicode/utf16.h>

#include "community/TextFilterChars.h"
#include "community/TextFilterRules.h"
#include "community/TextFilterScanner.h"
#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"

namespace Censorship {
namespace {

// Null rules mean not built yet; an empty source means the game's resources.
struct FilterState {
  std::unique_ptr<TextFilter::Rules> rules;
  TextFilter::RuleSource source;
};

FilterState& State() {
  static FilterState state;
  return state;
}

const bool registered = engine::OnReset([] {
  State().rules.reset();
  State().source = nullptr;
});

// A missing asset gives nullopt, which differs from an empty list: GetRules logs only the former.
std::optional<std::vector<std::string>> LoadFromResources(std::string_view name) {
  const auto asset = engine::Resources::Load<engine::TextAsset>(name);
  if (!asset) return std::nullopt;
  auto lines = asset->lines();
  // The rules keep what they need; the text itself is not worth holding on to.
  engine::Resources::UnloadAsset(asset);
  return lines;
}

bool IsAscii(std::string_view text) {
  size_t i = 0;
  // Tests the top bit of eight bytes at once, whatever the byte order; memcpy avoids an unaligned
  // read. A 13-byte text takes one block and five single bytes.
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t block;
    std::memcpy(&block, text.data() + i, sizeof(block));
    if (block & 0x8080808080808080ull) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

// Scanners keep their buffers from one text to the next; the filter runs on one thread.
TextFilter::Scanner& ScratchScanner() {
  thread_local TextFilter::Scanner scanner;
  return scanner;
}

}  // namespace

std::optional<std::u16string> TextFilter::Masked(std::u16string_view text, bool quick) {
  if (text.empty()) return std::nullopt;
  thread_local std::vector<uint8_t> mask;
  // The buffer is reused between calls, so flags of the previous text must be cleared.
  mask.assign(text.size(), 0);
  if (!ScratchScanner().Run(GetRules(), text, mask.data(), quick)) return std::nullopt;
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (!mask[i]) {
      out.push_back(text[i]);
      continue;
    }
    // The result can be shorter than the input: "a", a masked surrogate pair and "b" are four
    // units in and "a*b" out. A pair with only one unit masked is not merged.
    out.push_back(u'*');
    // An emoji is one "*", not two.
    if (i + 1 < text.size() && mask[i + 1] && U16_IS_LEAD(text[i]) && U16_IS_TRAIL(text[i + 1])) ++i;
  }
  return out;
}

// The reference stays valid only until SetRuleSource or an engine reset destroys the rules.
const TextFilter::Rules& TextFilter::GetRules() {
  auto& state = State();
  if (state.rules) return *state.rules;
  auto rules = std::make_unique<Rules>();
  const RuleSource source = state.source ? state.source : RuleSource(LoadFromResources);
  for (const auto name : files) {
    auto lines = source(name);
    if (!lines) {
      engine::Debug::LogError("Text filter rules \"" + std::string(name) + "\" are missing from Resources.");
      // One missing list does not stop the others. The result is cached all the same, so the list
      // is not asked for again until the rules are dropped.
      continue;
    }
    for (const auto& line : *lines) rules->Add(ToUtf16(line));
  }
  rules->Finish();
  // Stored only after Finish, so State never holds a half-built set.
  state.rules = std::move(rules);
  return *state.rules;
}

void TextFilter::SetRuleSource(RuleSource source) {
  State().source = std::move(source);
  State().rules.reset();
}

bool TextFilter::Check(std::u16string_view text) {
  if (text.empty()) return false;
  return ScratchScanner().Run(GetRules(), text, nullptr);
}

bool TextFilter::Check(std::string_view text) {
  if (text.empty()) return false;
  if (IsAscii(text)) return ScratchScanner().RunAscii(GetRules(), text, nullptr);
  thread_local std::u16string units;
  ToUtf16(text, units);
  // Most lines hold nothing: symbols are looked for in the bytes, the rest by the quick test.
  const Rules& rules = GetRules();
  // Leaving early needs both answers: no possible symbol in the bytes and a clean result for the
  // units. Otherwise the full scan decides.
  if (!rules.MayHoldSymbol(text) && rules.ProvesClean(std::u16string_view(units))) return false;
  return ScratchScanner().Run(rules, units, nullptr, false);
}

std::u16string TextFilter::Censor(std::u16string_view text) {
  auto masked = Masked(text);
  return masked ? std::move(*masked) : std::u16string(text);
}

std::string TextFilter::Censor(std::string_view text) {
  if (text.empty()) return std::string(text);
  if (IsAscii(text)) {
    // ASCII bytes are their own UTF-16 units: mask and replace in place, no conversion.
    thread_local std::vector<uint8_t> mask;
    mask.assign(text.size(), 0);
    std::string out(text);
    if (!ScratchScanner().RunAscii(GetRules(), text, mask.data())) return out;
    for (size_t i = 0; i < out.size(); ++i) {
      if (mask[i]) out[i] = '*';
    }
    return out;
  }
  thread_local std::u16string units;
  ToUtf16(text, units);
  const Rules& rules = GetRules();
  // The same early exit as in Check, here returning the input bytes without converting back from
  // UTF-16.
  if (!rules.MayHoldSymbol(text) && rules.ProvesClean(std::u16string_view(units))) return std::string(text);
  const auto masked = Masked(units, false);
  return masked ? ToUtf8(*masked) : std::string(text);
}

std::optional<char16_t> TextFilter::Fold(char16_t c) {
  const auto& chars = TextFilterChars::Get();
  if (chars.Has(c, TextFilterChars::kDropped)) return std::nullopt;
  return chars.Fold(c);
}

bool TextFilter::IsWordChar(char16_t c) { return TextFilterChars::Get().Has(c, TextFilterChars::kWord); }

bool TextFilter::IsCyrillic(char16_t c) { return TextFilterChars::Get().Has(c, TextFilterChars::kCyrillic); }

bool TextFilter::IsUnspaced(char16_t c) { return TextFilterChars::Get().Has(c, TextFilterChars::kUnspaced); }

bool TextFilter::ContainsUnspaced(std::u16string_view text) {
  for (const char16_t c : text) {
    if (IsUnspaced(c)) return true;
  }
  return false;
}

// A character's own form is listed only beside a second reading, so an empty result means it reads
// just as itself.
std::u16string TextFilter::Readings(char16_t c, bool cyrillic) {
  const auto& chars = TextFilterChars::Get();
  std::u16string out;
  const char16_t first = chars.First(c, cyrillic);
  const char16_t second = chars.Second(c, cyrillic);
  if (first != c || second != 0) out.push_back(first);
  if (second != 0) out.push_back(second);
  return out;
}

// With max 2, "aaaab" is first over the limit at index 2, so "aa" is copied, the fourth "a" is
// skipped and "b" added: "aab".
bool TextFilter::Squeeze(std::u16string_view s, int max, std::u16string& out) {
  size_t first = s.size();
  int run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    run = i > 0 && s[i] == s[i - 1] ? run + 1 : 1;
    if (run > max) {
      first = i;
      break;
    }
  }
  // No run was too long: out keeps its old content, so callers must look at the return value
  // first.
  if (first == s.size()) return false;
  out.assign(s.substr(0, first));
  // run carries over from the first loop, so the rest of the run that was cut is still counted as
  // too long.
  for (size_t i = first + 1; i < s.size(); ++i) {
    run = s[i] == s[i - 1] ? run + 1 : 1;
    if (run <= max) out.push_back(s[i]);
  }
  return true;
}

}  // namespace Censorship
