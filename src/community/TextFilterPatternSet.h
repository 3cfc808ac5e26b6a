#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "community/TextFilterPattern.h"
#include "community/TextFilterTrie.h"
#include "community/TextFilterWordSet.h"

namespace Censorship {

/// One list of patterns (banned or allowed, Latin or Cyrillic), indexed so that asking whether
/// any of them matches a word costs time linear in the word, not in the list.
class TextFilterPatternSet {
 public:
  void Add(TextFilter::Pattern pattern);
  /// Builds the indexes; call after the last Add.
  void Finish();

  /// Some pattern of the list matches the word.
  bool IsMatch(std::u16string_view word) const { return IsMatch(word, TextFilterWordSet::Hash(word)); }
  /// The same with the word's `TextFilterWordSet::Hash` already known.
  bool IsMatch(std::u16string_view word, uint64_t hash) const;

  /// Some regular expression of the list matches the word (wildcard patterns are not asked).
  bool ExpressionMatches(std::u16string_view word) const;
  bool HasExpressions() const { return !regexes_.empty(); }

  const std::vector<TextFilter::Pattern>& patterns() const { return patterns_; }
  bool empty() const { return patterns_.empty(); }

 private:
  std::vector<TextFilter::Pattern> patterns_;
  TextFilterWordSet equal_;
  TextFilterTrie prefixes_;
  TextFilterTrie suffixes_;  // keys reversed
  TextFilterTrie inside_;
  std::vector<const TextFilterRegex*> regexes_;
};

}  // namespace Censorship
