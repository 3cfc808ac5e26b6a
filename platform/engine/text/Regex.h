#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
class RegexMatcher;
U_NAMESPACE_END

namespace engine::text {

/// A compiled ICU regular expression with the one matcher that serves every search. Every
/// search runs under a time and a stack limit, so hostile text cannot hang the game; a search
/// that hits a limit finds nothing. Main thread only: the matcher is shared.
class Regex {
 public:
  /// Compiles the expression; on failure returns null and, when asked, says why in `error`
  /// (the parser's message and, when known, the offset).
  static std::unique_ptr<Regex> Compile(std::u16string_view expression, std::string* error = nullptr,
                                        bool ignoreCase = false);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  /// Whether the expression matches anywhere in the text.
  bool Find(std::u16string_view text) const;
  /// The text with every match replaced ("$1" in the replacement names a group); nothing
  /// when a limit was hit.
  std::optional<std::u16string> ReplaceAll(std::u16string_view text, std::u16string_view replacement) const;

 private:
  Regex() = default;

  std::unique_ptr<icu::RegexPattern> pattern_;
  std::unique_ptr<icu::RegexMatcher> matcher_;
};

}  // namespace engine::text
