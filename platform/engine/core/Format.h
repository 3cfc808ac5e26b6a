#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"

namespace engine {

/// One argument of a composite format: an integer, float, double, string, bool or date and time,
/// kept with its type.
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, String, Bool, DateTime };

  FormatArg(bool v) : kind_(Kind::Bool), int_(v ? 1 : 0) {}
  FormatArg(char c) : kind_(Kind::String), string_(1, c) {}
  template <std::signed_integral T>
  FormatArg(T v) : kind_(Kind::Int), int_(v), bits_(sizeof(T) * 8) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T v) : kind_(Kind::UInt), uint_(v), bits_(sizeof(T) * 8) {}
  FormatArg(float v) : kind_(Kind::Float), double_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::String), string_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::String), string_(v) {}
  FormatArg(const char* v) : kind_(Kind::String), string_(v ? v : "") {}
  /// Takes date patterns ("{0:yyyyMMdd_HHmmss}", "{0:g}"); no format is "G".
  FormatArg(const std::tm& v) : kind_(Kind::DateTime), time_(v) {}

  /// The argument as the base library would print it with this item format ("" for the default).
  /// Throws std::invalid_argument for a format the argument's type does not accept.
  std::string ToString(std::string_view format) const;

 private:
  Kind kind_;
  int64_t int_ = 0;
  uint64_t uint_ = 0;
  double double_ = 0;
  std::string string_;
  std::tm time_{};
  int bits_ = 32;
};

/// Composite formatting with the invariant culture: "{index[,alignment][:format]}", "{{" and "}}" escapes.
/// Numbers take "F2", "N0", "D3", "P0", "X2", "E", "G", "R" and custom patterns ("0.###", "#,##0", "00").
/// A float is first cut to 7 significant digits and a double to 15, then the format rounds those
/// half away from zero; "R" is the shortest text that reads back. Throws std::invalid_argument for a
/// malformed pattern or an index without an argument.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(pattern, list);
}

/// The float's default text in the invariant culture, at most 7 digits ("1.5", "0.1", "1E+07").
std::string ToInvariantString(float value);
/// The double's default text in the invariant culture, at most 15 digits ("0.1", "1E+15").
std::string ToInvariantString(double value);

/// Date and time in a culture (the invariant one by default). One letter is a standard pattern of
/// the culture: "d" short date, "t" short time, "T" long time, "g" short date and short time, "G"
/// short date and long time. Longer patterns are custom: yyyy, yy, MM, M, MMM, MMMM, dd, d, ddd,
/// dddd, HH, H, hh, h, mm, m, ss, s, tt, t, "/" and ":" (the culture's separators), "%" before a
/// single letter; quoted text and backslash escapes are literal. The weekday follows from the date.
/// Throws std::invalid_argument for an unknown standard letter or an open quote.
std::string FormatDateTime(const std::tm& time, std::string_view pattern, const Culture& culture = Culture::Invariant());

/// The calendar fields of an instant (seconds since 1970 UTC) in a time zone ("Europe/Moscow";
/// empty: the device's zone).
std::tm LocalDateTime(int64_t unixSeconds, std::string_view timeZone = {});

/// Integer text as the game's base library parses it by default: optional white space, an optional
/// "+" or "-", decimal digits, optional white space. Anything else, or a value out of range, is none.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace engine
