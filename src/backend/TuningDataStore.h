#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backend/TuningData.h"
#include "backend/Zipper.h"

/// What reading a stored tuning text gave.
struct TuningDataRead {
  enum class Status {
    /// `data` holds the record.
    Record,
    /// Empty text, or a text that deciphers to nothing: the car has no record.
    NoRecord,
    /// Not Base64, not a gzip member, not a JSON object, or no usable cipher settings; `error`
    /// says which. Nothing is logged here (bad settings are, once, by the cipher).
    Error,
  };
  Status status = Status::NoRecord;
  TuningData data;
  std::string error;
};

/// The write and read sequences of a car's stored tuning record (the text kept under
/// "<save name>_tuning"): Base64 of the enciphered gzip of the record's JSON, and back.
class TuningDataStore {
 public:
  /// The stored text of the record; nothing when enciphering failed (logged), so the caller
  /// keeps the entry it has instead of overwriting it with an empty text.
  static std::optional<std::string> Write(const TuningData& record);
  /// Reads a stored text. Never throws: bad input is a NoRecord or an Error the caller handles.
  static TuningDataRead Read(std::string_view stored);

  /// Standard Base64 with padding, no line breaks.
  static std::string ToBase64(std::span<const std::uint8_t> bytes);
  /// The bytes of strict standard Base64 (padded, no whitespace); nothing for any other text.
  static std::optional<Zipper::Bytes> FromBase64(std::string_view text);
};
