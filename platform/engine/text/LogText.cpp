#include "engine/text/LogText.h"

#include <cstdint>
#include <cstdio>

namespace engine::text {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// bytes are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeOne(std::string_view s, char32_t& cp) {
  const auto b0 = static_cast<uint8_t>(s[0]);
  std::size_t len = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Characters that end a line, hide what follows or turn the text around on a terminal.
bool Hidden(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F ||
         cp == 0x061C;
}

std::string EscapeOne(char32_t cp) {
  switch (cp) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  char buffer[12];
  if (cp < 0x80)
    std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(cp));
  else
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
  return buffer;
}

}  // namespace

std::string EscapeForLog(std::string_view text, std::size_t limit) {
  static constexpr std::string_view kCut = "...";
  std::string out;
  // Where each piece ended, so a cut can fall back to a whole character.
  std::size_t keep = 0;
  const std::size_t room = limit > kCut.size() ? limit - kCut.size() : 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t len = DecodeOne(text.substr(i), cp);
    if (len == 0) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(static_cast<uint8_t>(text[i])));
      out += buffer;
    } else if (cp == '\\') {
      out += "\\\\";
    } else if (Hidden(cp)) {
      out += EscapeOne(cp);
    } else {
      out += text.substr(i, len);
    }
    i += len == 0 ? 1 : len;
    if (out.size() > limit) {
      out.resize(keep);
      out += kCut;
      return out;
    }
    if (out.size() <= room) keep = out.size();
  }
  return out;
}

}  // namespace engine::text
