#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The cipher settings of the tuning record storage: an AES-256 key and a CBC vector.
struct ZipperCipher {
  std::array<std::uint8_t, 32> key{};
  std::array<std::uint8_t, 16> iv{};

  /// Settings key of the key, 64 hex digits.
  static constexpr std::string_view kKeySetting = "tuning.cipherKey";
  /// Settings key of the vector, 32 hex digits.
  static constexpr std::string_view kIvSetting = "tuning.cipherIv";

  /// Both values from the settings; nothing (and an error naming the setting, never its value)
  /// when one is missing or not hex of the right length.
  static std::optional<ZipperCipher> FromSettings();
};

/// Compresses, enciphers and deciphers the stored and room forms of tuning records.
/// Every call works on whole in-memory buffers; the zlib streams and cipher contexts are kept per
/// thread and reset for each call, so no result depends on an earlier one.
class Zipper {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// Largest output Unzip produces; longer members are refused, so a small packet cannot
  /// make a peer allocate without bound.
  static constexpr std::size_t kMaxUnzippedSize = 16u << 20;

  /// One gzip member of the bytes (zlib defaults); empty input gives empty output, no header.
  static Bytes Zip(std::span<const std::uint8_t> bytes);
  /// The gzip member of the UTF-8 text; empty text gives empty output.
  static Bytes Zip(std::string_view text);
  /// The contents of the first gzip member; bytes after it are ignored. Empty input gives empty
  /// output. Nothing when the input is not a whole gzip member (zlib or raw deflate included) or
  /// inflates past kMaxUnzippedSize. Logs nothing: the caller decides.
  static std::optional<Bytes> Unzip(std::span<const std::uint8_t> bytes);
  /// Unzip, decoded as UTF-8 (invalid sequences become U+FFFD).
  static std::optional<std::string> UnzipToString(std::span<const std::uint8_t> bytes);
  /// The same with a lower output limit, for records from peers.
  static std::optional<std::string> UnzipToString(std::span<const std::uint8_t> bytes, std::size_t maxSize);

  /// True when the cipher settings are usable (read at first use; bad ones are logged then).
  static bool HasCipher();
  /// AES-256-CBC with PKCS #7 padding under the settings' key and vector. Empty input gives
  /// empty output; a failure is logged as an error and gives empty output.
  static Bytes EncryptBytes(std::span<const std::uint8_t> message);
  /// The inverse of EncryptBytes. When the padding check fails, deciphers again without padding
  /// (a warning) and returns every block; when that fails too, logs both and returns empty.
  static Bytes DecryptBytes(std::span<const std::uint8_t> message);

  /// Copies a stream in chunks of 4096 bytes until a read gives nothing.
  static void CopyTo(std::istream& source, std::ostream& destination);
};
