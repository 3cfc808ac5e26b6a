/*
 * Copies a text while replacing credentials with a mask. Redact walks the quoted strings, treats
 * one followed by a colon as a member name and masks the value when the name looks secret. Once
 * that walk is through the text, MaskBearer and then MaskWebTokens cover credentials that stand
 * outside such members. The walk is a scanner and not a JSON parser, so it also copes with broken
 * documents and with JSON escaped inside a string.
 */
#include "backend/SecretRedactor.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Looks for the words anywhere in the lower-cased name, so "accessToken" matches and so does
// "tokenCount".
bool IsSecretName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<std::string_view, 4> kWords = {"token", "jwt", "secret", "password"};
  return std::any_of(kWords.begin(), kWords.end(), [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// Returns text.size() when only space is left, so callers check the bound before indexing.
std::size_t SkipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

bool IsTokenChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Three dot-separated Base64url runs starting with the encoded "{" of a JWT header.
std::string MaskWebTokens(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t at = text.find("eyJ", i);
    // An "eyJ" inside a longer word starts no token: in "keyJoin" it follows "k", so the text
    // through "eyJ" is copied and the search goes on behind it.
    if (at == std::string_view::npos || (at > 0 && IsTokenChar(text[at - 1]))) {
      std::size_t until = at == std::string_view::npos ? text.size() : at + 3;
      out.append(text.substr(i, until - i));
      i = until;
      continue;
    }
    std::size_t end = at;
    int dots = 0;
    // Two dots at most belong to the run: in "eyJh.abc.def.x" it ends before the third dot.
    while (end < text.size() && (IsTokenChar(text[end]) || (text[end] == '.' && dots < 2))) {
      if (text[end] == '.') ++dots;
      ++end;
    }
    out.append(text.substr(i, at - i));
    // A token needs both dots and a non-empty last part; "eyJh.abc" and "eyJh.abc." are copied
    // unchanged.
    if (dots == 2 && text[end - 1] != '.') {
      out.append(SecretRedactor::kMask);
    } else {
      out.append(text.substr(at, end - at));
    }
    i = end;
  }
  return out;
}

// A quoted string at `at`: its quote (" or ') and whether the quote itself is escaped, as in
// JSON carried inside a JSON string. Returns the length of the opening mark, 0 when none.
std::size_t QuoteAt(std::string_view text, std::size_t at, char& quote, bool& escaped) {
  if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
    quote = text[at], escaped = false;
    return 1;
  }
  if (at + 1 < text.size() && text[at] == '\\' && (text[at + 1] == '"' || text[at + 1] == '\'')) {
    quote = text[at + 1], escaped = true;
    return 2;
  }
  return 0;
}

// Index of the closing mark of a string opened just before `from`, or npos.
std::size_t QuoteEnd(std::string_view text, std::size_t from, char quote, bool escaped) {
  // In a plain string a backslash hides the next character, so \" does not close it. In an escaped
  // string the backslash is part of the closing mark itself, so the pair is what is searched for.
  for (std::size_t i = from; i < text.size(); ++i) {
    if (escaped) {
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == quote) return i;
      continue;
    }
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i;
    }
  }
  return std::string_view::npos;
}

// End of the array opened at `open` (just past its "]"), quotes inside skipped; npos when open.
std::size_t ArrayEnd(std::string_view text, std::size_t open) {
  // `open` must be at the "[", which raises the depth to 1. In [1,["]"],2] the quoted bracket is
  // skipped, the next one lowers the depth from 2 to 1, and the last one ends the array.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    char quote = 0;
    bool escaped = false;
    if (std::size_t mark = QuoteAt(text, i, quote, escaped)) {
      std::size_t end = QuoteEnd(text, i + mark, quote, escaped);
      if (end == std::string_view::npos) return end;
      // One less than the position after the closing mark, because the loop's ++i follows.
      i = end + mark - 1;
    } else if (text[i] == '[') {
      ++depth;
    } else if (text[i] == ']' && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

bool IsNumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// "Bearer <credential>" as an authorization header or its value carries it.
std::string MaskBearer(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t at = std::string_view::npos;
    for (std::size_t j = i; j + 7 <= text.size(); ++j) {
      std::string word(text.substr(j, 7));
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
      // The character before must not belong to a word, so "forbearer " is passed over.
      if (word == "bearer " && (j == 0 || !IsTokenChar(text[j - 1]))) {
        at = j;
        break;
      }
    }
    if (at == std::string_view::npos) break;
    std::size_t start = SkipSpace(text, at + 7), end = start;
    auto credential = [](char c) { return IsTokenChar(c) || c == '.' || c == '~' || c == '+' || c == '/' || c == '='; };
    while (end < text.size() && credential(text[end])) ++end;
    out.append(text.substr(i, start - i));
    if (end > start) out.append(SecretRedactor::kMask);
    // Moves past the word even when no credential follows, so the same "Bearer " is not found
    // again.
    i = end > start ? end : start;
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

}  // namespace

std::string SecretRedactor::Redact(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char quote = 0;
    bool escaped = false;
    const std::size_t mark = QuoteAt(text, i, quote, escaped);
    if (mark == 0) {
      out.push_back(text[i++]);
      continue;
    }
    const std::size_t keyEnd = QuoteEnd(text, i + mark, quote, escaped);
    const std::size_t colon = keyEnd == std::string_view::npos ? keyEnd : SkipSpace(text, keyEnd + mark);
    // An unterminated string leaves `colon` at npos, so the size check covers it as well as a text
    // that ends after the name.
    if (colon >= text.size() || text[colon] != ':') {
      // Not a member's name: its text may carry a document of its own, so it is read too.
      out.append(text.substr(i, mark));
      // Steps over the opening mark only, so the scan goes on inside the string and finds names in
      // a document carried there.
      i += mark;
      continue;
    }
    const std::string_view key = text.substr(i + mark, keyEnd - i - mark);
    const std::size_t afterKey = keyEnd + mark;
    out.append(text.substr(i, afterKey - i));
    i = afterKey;
    // The value of an ordinary name is not skipped; the walk continues into it and can find secret
    // names nested there.
    if (!IsSecretName(key)) continue;
    const std::size_t value = SkipSpace(text, colon + 1);
    out.append(text.substr(afterKey, value - afterKey));
    i = value;
    if (value >= text.size()) break;
    char valueQuote = 0;
    bool valueEscaped = false;
    std::size_t end = std::string_view::npos;
    if (std::size_t valueMark = QuoteAt(text, value, valueQuote, valueEscaped)) {
      const std::size_t close = QuoteEnd(text, value + valueMark, valueQuote, valueEscaped);
      if (close == value + valueMark) continue;  // empty: nothing to hide
      // An unterminated secret is masked to the end.
      out.append(text.substr(value, valueMark));
      out.append(kMask);
      if (close == std::string_view::npos) return MaskWebTokens(out);
      out.append(text.substr(close, valueMark));
      i = close + valueMark;
      continue;
    }
    if (text[value] == '[') {
      // The array is hidden as a whole, so its element count is lost but the brackets stay
      // balanced.
      end = ArrayEnd(text, value);
      out.append("[");
      out.append(kMask);
      out.append("]");
      if (end == std::string_view::npos) return MaskWebTokens(out);
      i = end;
      continue;
    }
    end = value;
    while (end < text.size() && IsNumberChar(text[end])) ++end;
    // true, null and objects have no number characters at their start, so nothing is masked here
    // and the walk goes on from the value, reaching the names inside an object.
    if (end > value) {
      out.append(kMask);
      i = end;
    }
  }
  return MaskWebTokens(MaskBearer(out));
}
