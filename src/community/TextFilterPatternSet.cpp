/*
 * Sorts a list's patterns by wildcard shape into lookup structures, so that a query tries the
 * cheap indexes before running each regular expression in turn.
 */
#include "community/TextFilterPatternSet.h"

namespace Censorship {

void TextFilterPatternSet::Add(TextFilter::Pattern pattern) {
  patterns_.push_back(std::move(pattern));
}

void TextFilterPatternSet::Finish() {
  regexes_.clear();
  for (const auto& p : patterns_) {
    if (p.regex) {
      // Tested first because a regex overrides the wildcard flags. The raw pointer stays valid
      // through the shared_ptr held in patterns_.
      regexes_.push_back(p.regex.get());
    } else if (p.anyBefore && p.anyAfter) {
      inside_.Insert(p.text);
    } else if (p.anyBefore) {
      // Reversed, "ing" is stored as "gni", so a suffix test becomes a prefix test on the word
      // read backwards.
      suffixes_.Insert(std::u16string(p.text.rbegin(), p.text.rend()));
    } else if (p.anyAfter) {
      prefixes_.Insert(p.text);
    } else {
      equal_.Insert(p.text);
    }
  }
  prefixes_.Finish();
  suffixes_.Finish();
  inside_.Finish();
}

bool TextFilterPatternSet::ExpressionMatches(std::u16string_view word) const {
  for (const auto* regex : regexes_) {
    if (regex->Find(word)) return true;
  }
  return false;
}

bool TextFilterPatternSet::IsMatch(std::u16string_view word, uint64_t hash) const {
  if (patterns_.empty()) return false;
  if (equal_.Contains(word, hash) || prefixes_.HasPrefixOf(word) || suffixes_.HasPrefixOf(word, true) ||
      inside_.Occurs(word)) {
    return true;
  }
  for (const auto* regex : regexes_) {
    if (regex->Find(word)) return true;
  }
  return false;
}

}  // namespace Censorship
