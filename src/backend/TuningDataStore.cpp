#include "backend/TuningDataStore.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/data/JsonUtility.h"

namespace {

constexpr std::array<bool, 256> kBase64Symbols = [] {
  std::array<bool, 256> table{};
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}();

bool IsBase64Symbol(char c) { return kBase64Symbols[static_cast<unsigned char>(c)]; }

}  // namespace

std::optional<std::string> TuningDataStore::Write(const TuningData& record) {
  Zipper::Bytes zipped = Zipper::Zip(record.ToJson());
  Zipper::Bytes enciphered = Zipper::EncryptBytes(zipped);
  // The record's JSON is never empty, so an empty result is a cipher failure, already logged.
  if (enciphered.empty()) return std::nullopt;
  return ToBase64(enciphered);
}

TuningDataRead TuningDataStore::Read(std::string_view stored) {
  TuningDataRead result;
  if (stored.empty()) return result;
  auto bytes = FromBase64(stored);
  if (!bytes) {
    result.status = TuningDataRead::Status::Error;
    result.error = "the stored tuning text is not Base64";
    return result;
  }
  auto json = Zipper::UnzipToString(Zipper::DecryptBytes(*bytes));
  if (!json) {
    result.status = TuningDataRead::Status::Error;
    result.error = "the stored tuning record is not a gzip member";
    return result;
  }
  if (json->empty()) return result;
  try {
    auto record = engine::JsonUtility::FromJson<TuningData>(*json);
    if (!record) return result;
    result.status = TuningDataRead::Status::Record;
    result.data = std::move(*record);
  } catch (const engine::JsonError& error) {
    result.status = TuningDataRead::Status::Error;
    result.error = std::string("the stored tuning record is not a JSON object: ") + error.what();
  }
  return result;
}

std::string TuningDataStore::ToBase64(std::span<const std::uint8_t> bytes) {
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

std::optional<Zipper::Bytes> TuningDataStore::FromBase64(std::string_view text) {
  if (text.empty()) return Zipper::Bytes{};
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  std::size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsBase64Symbol(text[i])) return std::nullopt;
  }
  Zipper::Bytes bytes(text.size() / 4 * 3 + 1);
  int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  if (length < 0 || static_cast<std::size_t>(length) < padding) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}
