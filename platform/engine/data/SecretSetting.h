#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Settings.h"
#include "engine/text/Hex.h"

namespace engine {

/// Logs that a secret setting is unusable, naming the setting and never its value:
/// "[owner] The setting "key" is missing or is not N hex digits; consequence."
void ReportUnusableSecret(std::string_view owner, std::string_view key, std::size_t digits,
                          std::string_view consequence);

/// The setting's value as N bytes when it is exactly 2N hex digits; otherwise logs the
/// setting's name (see ReportUnusableSecret) and yields nothing.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> ReadHexSecret(std::string_view owner, std::string_view key,
                                                          std::string_view consequence) {
  auto text = Settings::Get(key);
  auto bytes = text ? text::ParseHex<N>(*text) : std::nullopt;
  if (!bytes) ReportUnusableSecret(owner, key, 2 * N, consequence);
  return bytes;
}

}  // namespace engine
