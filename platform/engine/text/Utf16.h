#pragma once

#include <string>
#include <string_view>

namespace engine::text {

/// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::u16string ToUtf16(std::string_view text);
/// The same into a buffer that is reused from call to call.
void ToUtf16(std::string_view text, std::u16string& out);
/// UTF-16 to UTF-8; lone surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace engine::text
