#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One argument of a composite format: an integer, float, double, string or bool, kept with its type.
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, String, Bool };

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

  /// The argument as the base library would print it with this item format ("" for the default).
  /// Throws std::invalid_argument for a format the argument's type does not accept.
  std::string ToString(std::string_view format) const;

 private:
  Kind kind_;
  int64_t int_ = 0;
  uint64_t uint_ = 0;
  double double_ = 0;
  std::string string_;
  int bits_ = 32;
};

/// Composite formatting with the invariant culture: "{index[,alignment][:format]}", "{{" and "}}" escapes.
/// Numbers take "F2", "N0", "D3", "P0", "X2", "E", "G", "R" and custom patterns ("0.###", "#,##0", "00").
/// Rounding is half away from zero on the number's shortest decimal form. Throws std::invalid_argument
/// for a malformed pattern or an index without an argument.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(pattern, list);
}

/// Shortest text that reads back as the same float ("1.5", "0.1", "100", "1E+07").
std::string ToInvariantString(float value);
/// Shortest text that reads back as the same double ("0.1", "1E+15").
std::string ToInvariantString(double value);

/// Date and time with a custom pattern of the invariant culture: yyyy, yy, MM, M, MMM, MMMM, dd, d, ddd,
/// dddd, HH, H, hh, h, mm, m, ss, s, tt; quoted text and backslash escapes are literal.
std::string FormatDateTime(const std::tm& time, std::string_view pattern);

}  // namespace engine
