#pragma once

#include <string>
#include <string_view>

namespace Censorship {

/// Prepares text that one player typed for showing to others.
class UserText {
 public:
  /// The length limit with which every caller shows a nickname (UTF-16 units).
  static constexpr int MaxNicknameLength = 14;
  /// Combining marks kept on one character; more are dropped.
  static constexpr int MaxCombiningMarks = 2;

  /// At most `maxLength` UTF-16 units of the text, with whitespace collapsed to single spaces and
  /// trimmed, no control or format characters, no more than two stacked marks and no broken
  /// surrogate pairs. Empty for an empty text.
  static std::string Clean(std::string_view text, int maxLength);
  static std::u16string Clean(std::u16string_view text, int maxLength);
  /// The cleaned text with banned content masked. Callers pass 14 for nicknames, 120 for chat
  /// lines and 32 for room names.
  static std::string ForDisplay(std::string_view text, int maxLength);
  /// The text with every "<" made literal for rich text; a text without "<" comes back unchanged.
  static std::string EscapeRichText(std::string_view text);
};

}  // namespace Censorship
