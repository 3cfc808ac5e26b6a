#include "engine/text/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace engine::text {
namespace {

// Rough units of ICU's match engine (about a millisecond each) and bytes of backtracking
// stack: enough for any sensible expression on a line of chat, not enough to hang on hostile text.
constexpr int32_t kTimeLimit = 2;
constexpr int32_t kStackLimit = 256 * 1024;

// A read-only alias: the text is not copied.
icu::UnicodeString Alias(std::u16string_view text) {
  return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace

std::unique_ptr<Regex> Regex::Compile(std::u16string_view expression, std::string* error, bool ignoreCase) {
  std::string ignored;
  std::string& why = error ? *error : ignored;
  if (expression.size() > static_cast<size_t>(INT32_MAX)) {
    why = "expression too long";
    return nullptr;
  }
  const icu::UnicodeString source(expression.data(), static_cast<int32_t>(expression.size()));
  UParseError parse{};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(source, ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, parse, status));
  if (U_FAILURE(status) || !pattern) {
    why = u_errorName(status);
    if (parse.offset >= 0) why += " at offset " + std::to_string(parse.offset);
    return nullptr;
  }
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(status));
  if (U_SUCCESS(status) && matcher) {
    matcher->setTimeLimit(kTimeLimit, status);
    matcher->setStackLimit(kStackLimit, status);
  }
  if (U_FAILURE(status) || !matcher) {
    why = u_errorName(status);
    return nullptr;
  }
  std::unique_ptr<Regex> regex(new Regex());
  regex->pattern_ = std::move(pattern);
  regex->matcher_ = std::move(matcher);
  return regex;
}

Regex::~Regex() = default;

bool Regex::Find(std::u16string_view text) const {
  if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
  const icu::UnicodeString input = Alias(text);
  matcher_->reset(input);
  UErrorCode status = U_ZERO_ERROR;
  const bool found = matcher_->find(status);
  return U_SUCCESS(status) && found;
}

std::optional<std::u16string> Regex::ReplaceAll(std::u16string_view text, std::u16string_view replacement) const {
  if (text.size() > static_cast<size_t>(INT32_MAX) || replacement.size() > static_cast<size_t>(INT32_MAX))
    return std::nullopt;
  const icu::UnicodeString input = Alias(text);
  matcher_->reset(input);
  const icu::UnicodeString with = Alias(replacement);
  // Not replaceAll: it keeps a search's failure to itself, so a text that hit a limit would
  // come back as if nothing matched.
  icu::UnicodeString replaced;
  UErrorCode status = U_ZERO_ERROR;
  while (matcher_->find(status) && U_SUCCESS(status)) {
    matcher_->appendReplacement(replaced, with, status);
    if (U_FAILURE(status)) return std::nullopt;
  }
  if (U_FAILURE(status)) return std::nullopt;
  matcher_->appendTail(replaced);
  return std::u16string(replaced.getBuffer(), static_cast<size_t>(replaced.length()));
}

}  // namespace engine::text
