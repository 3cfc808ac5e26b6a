#include "engine/text/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>

namespace engine::text {
namespace {

constexpr std::array<bool, 256> kSymbols = [] {
  std::array<bool, 256> table{};
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}();

bool IsSymbol(char c) { return kSymbols[static_cast<unsigned char>(c)]; }

}  // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes) {
  const std::size_t total = (bytes.size() + 2) / 3 * 4;
  // One spare byte for the terminating zero EVP_EncodeBlock writes.
  std::string text(total + 1, '\0');
  // Slices keep OpenSSL's int lengths in range; a multiple of 3 keeps padding out of the middle.
  constexpr std::size_t kSlice = 3u << 20;
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kSlice) {
    std::size_t count = std::min(kSlice, bytes.size() - offset);
    written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                        bytes.data() + offset, static_cast<int>(count)));
  }
  text.resize(written);
  return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  if (text.empty()) return std::vector<std::uint8_t>{};
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  std::size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  // OpenSSL skips white space and takes "=" anywhere; neither is Base64 here.
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsSymbol(text[i])) return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 1);
  int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  if (length < 0 || static_cast<std::size_t>(length) < padding) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

}  // namespace engine::text
