/*
 * Estimates a label's size from character and line counts, without consulting a font.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

float Text::MeasureWidth(std::string_view text, int fontSize, bool richText) {
  size_t longest = 0, line = 0;
  bool inTag = false;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      longest = std::max(longest, line);
      line = 0;
      inTag = false;
      continue;
    }
    // A '<' opens a tag only if a '>' follows somewhere in the text, so "a < b" counts five
    // characters, while "<b>Hi</b>" counts two and measures 14 at size 14.
    if (richText && c == '<' && text.find('>', i) != std::string_view::npos) inTag = true;
    if (!inTag && (c & 0xC0) != 0x80) ++line;  // count lead bytes only: one per code point
    if (inTag && c == '>') inTag = false;
  }
  longest = std::max(longest, line);
  return static_cast<float>(longest) * static_cast<float>(fontSize) * 0.5f;
}

float Text::preferredWidth() const { return MeasureWidth(text_, fontSize_, richText_); }

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  // A trailing newline adds a line: "a\n" at size 14 is 28 high.
  auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(fontSize_);
}

}  // namespace engine
