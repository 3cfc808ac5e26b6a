#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "community/TextFilter.h"
#include "engine/text/Regex.h"

namespace Censorship {

/// A compiled "~" rule with the matcher that is reused for every word.
class TextFilterRegex {
 public:
  /// Compiles the expression; on failure returns null and sets `error` to the parser's message.
  static std::shared_ptr<TextFilterRegex> Compile(std::u16string_view expression, std::string& error);

  /// Whether the expression matches anywhere in the word. A match that runs past the time or
  /// stack limit counts as no match.
  bool Find(std::u16string_view word) const;
  /// A literal every match contains, or empty when the expression is not simple enough to tell.
  const std::u16string& Required() const { return required_; }

 private:
  TextFilterRegex() = default;

  /// A literal that every match must contain, when the expression is simple enough to tell;
  /// words without it skip the regular-expression engine.
  static std::u16string RequiredLiteral(std::u16string_view expression);

  std::u16string required_;
  std::unique_ptr<engine::text::Regex> regex_;
};

/// A wildcard entry or regular expression, matched against folded readings of a word.
struct TextFilter::Pattern {
  std::u16string text;
  bool anyBefore = false;
  bool anyAfter = false;
  /// When set, the other fields are ignored.
  std::shared_ptr<TextFilterRegex> regex;

  /// Ordinal test: contains, ends with, starts with or equals, by the wildcards.
  bool IsMatch(std::u16string_view word) const;
};

}  // namespace Censorship
