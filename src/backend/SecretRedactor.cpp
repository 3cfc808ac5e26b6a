#include "backend/SecretRedactor.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool IsSecretName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<std::string_view, 4> kWords = {"token", "jwt", "secret", "password"};
  return std::any_of(kWords.begin(), kWords.end(), [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// Index just past the closing quote of the string whose opening quote is at `open`, or npos.
std::size_t StringEnd(std::string_view text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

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
    if (at == std::string_view::npos || (at > 0 && IsTokenChar(text[at - 1]))) {
      std::size_t until = at == std::string_view::npos ? text.size() : at + 3;
      out.append(text.substr(i, until - i));
      i = until;
      continue;
    }
    std::size_t end = at;
    int dots = 0;
    while (end < text.size() && (IsTokenChar(text[end]) || (text[end] == '.' && dots < 2))) {
      if (text[end] == '.') ++dots;
      ++end;
    }
    out.append(text.substr(i, at - i));
    if (dots == 2 && text[end - 1] != '.') {
      out.append(SecretRedactor::kMask);
    } else {
      out.append(text.substr(at, end - at));
    }
    i = end;
  }
  return out;
}

}  // namespace

std::string SecretRedactor::Redact(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('"', i);
    if (open == std::string_view::npos) break;
    std::size_t close = StringEnd(text, open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, close - i));
    i = close;
    std::size_t colon = SkipSpace(text, close);
    if (colon >= text.size() || text[colon] != ':') continue;
    std::size_t value = SkipSpace(text, colon + 1);
    if (value >= text.size() || text[value] != '"' || !IsSecretName(text.substr(open + 1, close - open - 2))) continue;
    std::size_t valueEnd = StringEnd(text, value);
    if (valueEnd == value + 2) continue;  // empty: nothing to hide
    // An unterminated secret is masked to the end.
    out.append(text.substr(close, value + 1 - close));
    out.append(kMask);
    out.push_back('"');
    i = valueEnd == std::string_view::npos ? text.size() : valueEnd;
  }
  out.append(text.substr(std::min(i, text.size())));
  return MaskWebTokens(out);
}
