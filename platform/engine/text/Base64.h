#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// Standard Base64 with padding, no line breaks.
std::string ToBase64(std::span<const std::uint8_t> bytes);
/// The bytes of strict standard Base64 (padded, no whitespace, no other symbols); nothing for
/// any other text. The empty text is no bytes.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

}  // namespace engine::text
