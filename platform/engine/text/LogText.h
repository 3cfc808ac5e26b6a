#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

/// How much of one outside text a log line carries at the most (bytes of the escaped form).
inline constexpr std::size_t LogTextLimit = 200;

/// Text from outside (a peer's nickname, method or prefab name) made safe to put inside one log
/// line: backslashes, control characters, line and paragraph separators and direction overrides
/// become visible escapes ("\n", "\x1b", "\u2028"), bytes that are not UTF-8 become "\xNN", and a
/// text longer than `limit` is cut at a character and ends in "...". Printable text is unchanged.
std::string EscapeForLog(std::string_view text, std::size_t limit = LogTextLimit);

}  // namespace engine::text
