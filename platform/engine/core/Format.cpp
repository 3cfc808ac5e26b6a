/*
 * Turns typed values into text and integer text back into values. Numbers first become a Decimal,
 * a plain string of digits with a point position, so that rounding, padding and grouping work on
 * characters and not on binary values. FormatArgs walks a composite pattern and asks the chosen
 * FormatArg for its text; ToString then prepares the digits by kind, and FormatNumber picks a
 * standard formatter or the custom pattern code. Bad patterns end in std::invalid_argument, while
 * the parsers at the end report failure as an empty optional. No state is kept between calls.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

[[noreturn]] void Malformed() { throw std::invalid_argument("Input string was not in a correct format."); }
// The noreturn attribute is what lets FormatNumber end its default case without returning a
// string.
[[noreturn]] void BadSpecifier() { throw std::invalid_argument("Format specifier was invalid."); }

// A decimal number 0.d1d2d3... x 10^point, without trailing zeros in digits; zero has no digits.
struct Decimal {
  // 125 is "125" with point 3, 1200 is "12" with point 4, and 0.05 is "5" with point -1.
  std::string digits;
  // May be negative or larger than the digit count. For zero it is a leftover without meaning, so
  // test IsZero before relying on it.
  int point = 0;
  // Can be set on zero as well, from -0.0 or from a negative value that rounded away; Sign hides
  // it then.
  bool negative = false;

  // Holds only for trimmed digits: an untrimmed "0" would not count as zero. Code that edits
  // digits must call Trim afterwards.
  bool IsZero() const { return digits.empty(); }
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // Dropping a leading zero must lower the point by one to keep the value: "0012" with point 3
    // becomes "12" with point 1, which is still 1.2.
    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
      digits.clear();
    } else if (lead > 0) {
      digits.erase(0, lead);
      point -= static_cast<int>(lead);
    }
  }
  // Keeps `keep` leading digits, rounding half away from zero.
  void KeepDigits(int keep) {
    if (keep >= static_cast<int>(digits.size())) return;
    // A negative count means the value is below a tenth of the last kept place, so it can't round
    // up: 0.004 at one decimal has point -2 and keep -1.
    if (keep < 0) {
      digits.clear();
      return;
    }
    // keep may be 0 here, and the first digit then decides alone: 0.5 at no decimals becomes "1"
    // with point 1.
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      // The carry runs left through nines. 9.96 at one decimal keeps "99", turns it into "00",
      // gets a new leading 1 and point 2, and is trimmed to "1", which reads as 10.
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
    Trim();
  }
  // The digits before the point count too: 12.345 at two decimals keeps 2 + 2 digits and gives
  // 12.35.
  void RoundFraction(int fractionDigits) { KeepDigits(point + fractionDigits); }
  // Positions outside the stored digits read as zero on both sides, which restores trimmed zeros.
  // FractionPart(3) of 0.05 reads indexes -1, 0 and 1 and gives "050".
  char DigitAt(int index) const {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
  }
  // Empty when the point is at or left of the first digit, as for 0.5; callers add the "0" where
  // they want one.
  std::string IntegerPart() const {
    std::string s;
    for (int i = 0; i < point; ++i) s += DigitAt(i);
    return s;
  }
  std::string FractionPart(int count) const {
    std::string s;
    for (int k = 0; k < count; ++k) s += DigitAt(point + k);
    return s;
  }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
  Decimal d;
  d.digits = std::to_string(v);
  // Taken before Trim, while the length still counts the trailing zeros: 1200 needs point 4,
  // although only "12" stays.
  d.point = static_cast<int>(d.digits.size());
  d.negative = negative;
  d.Trim();
  return d;
}

// Digits of to_chars' scientific form ("1.25e+02").
Decimal FromScientific(std::string_view s, bool negative) {
  Decimal d;
  d.negative = negative;
  size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  std::string_view es = s.substr(e + 1);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!es.empty() && es[0] == '+') es.remove_prefix(1);
  std::from_chars(es.data(), es.data() + es.size(), exponent);
  // The scientific form has one digit before its point and Decimal has none, hence the extra one:
  // "1.25e+02" becomes "125" with point 3.
  d.point = exponent + 1;
  d.Trim();
  return d;
}

// The shortest digits that read back as the same value of its type.
template <class F>
Decimal Shortest(F v) {
  // The sign is taken off before conversion and read with signbit, so the buffer holds digits, a
  // point and an exponent only.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromScientific(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), std::signbit(v));
}

// The value's exact binary expansion cut to `keep` significant digits, half away from zero. Every
// format works on these digits, not on the full value, so a float prints at most 7 digits. The
// expansion stays on the stack and only the kept digits reach the result: the HUD formats
// numbers every frame.
Decimal Reduced(double v, int keep) {
  // Sized for the largest request below: precision 780 gives 781 digits, plus the point and the
  // exponent.
  char text[820];
  char digits[800];
  int exponent = 0;
  // The digits of the scientific form at that precision, trailing zeros dropped.
  auto expand = [&](int precision) {
    auto res = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific, precision);
    std::string_view s(text, static_cast<size_t>(res.ptr - text));
    size_t e = s.find('e');
    size_t count = 0;
    for (char c : s.substr(0, e))
      if (c != '.') digits[count++] = c;
    std::string_view es = s.substr(e + 1);
    if (!es.empty() && es[0] == '+') es.remove_prefix(1);
    exponent = 0;
    std::from_chars(es.data(), es.data() + es.size(), exponent);
    while (count > 0 && digits[count - 1] == '0') --count;
    return count;
  };
  // A few guard digits decide the rounding, unless they read as an exact half: only the whole
  // expansion (at most 767 digits for a double) tells a tie from a value just below it.
  size_t count = expand(keep + 24);
  // to_chars rounds at the requested precision, so a value slightly below a tie can read as a lone
  // final 5. Without the second, full expansion it would be rounded up wrongly.
  if (keep >= 0 && count == static_cast<size_t>(keep) + 1 && digits[keep] == '5') count = expand(780);
  Decimal d;
  d.negative = std::signbit(v);
  // The scientific form's first digit is never 0 but for zero, which has no digits left.
  d.point = exponent + 1;
  size_t kept = keep < 0 ? 0 : std::min(count, static_cast<size_t>(keep));
  // 0.1f expands to 0.10000000149...; with keep 7 the eighth digit is 0, so nothing is added and
  // Trim leaves "1".
  bool up = keep >= 0 && count > kept && digits[kept] >= '5';
  d.digits.assign(digits, kept);
  if (up) {
    // The same carry as in KeepDigits: if the kept digits are all nines, a new leading 1 raises
    // the point.
    size_t i = kept;
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i > 0) {
      ++d.digits[i - 1];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  d.Trim();
  return d;
}

std::string Group(const std::string& integer) {
  std::string out;
  int n = static_cast<int>(integer.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes where the number of digits still to come is a multiple of three: in "1234567"
    // before the 2 and the 5.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += integer[static_cast<size_t>(i)];
  }
  return out;
}

// Call it after rounding, so that -0.001 at two decimals prints "0.00" and not "-0.00".
std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

// Takes its own copy, because rounding changes the digits.
std::string Fixed(Decimal d, int fraction, bool grouped) {
  d.RoundFraction(fraction);
  std::string integer = d.IntegerPart();
  if (integer.empty()) integer = "0";
  std::string out = Sign(d) + (grouped ? Group(integer) : integer);
  if (fraction > 0) out += "." + d.FractionPart(fraction);
  return out;
}

// minDigits is a minimum, not a limit: 7 with two digits gives "+07", and a longer exponent is
// written in full.
std::string Exponent(int e, int minDigits) {
  std::string digits = std::to_string(e < 0 ? -e : e);
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
  return std::string(e < 0 ? "-" : "+") + digits;
}

std::string Scientific(Decimal d, int fraction, char e) {
  // Zero has no first digit and no usable point, so its text is built directly, as in "0.00E+000".
  if (d.IsZero()) return "0" + (fraction > 0 ? "." + std::string(static_cast<size_t>(fraction), '0') : "") + e + "+000";
  // One digit stands before the point, hence the extra one. Round before reading the point, as a
  // carry changes the exponent: 9.99 at one decimal becomes "1.0E+001".
  d.KeepDigits(fraction + 1);
  std::string out = Sign(d) + d.DigitAt(0);
  if (fraction > 0) {
    out += '.';
    for (int k = 1; k <= fraction; ++k) out += d.DigitAt(k);
  }
  return out + e + Exponent(d.point - 1, 3);
}

// The general form: fixed unless the exponent reaches maxDigits or drops below -5; digits as given.
std::string General(Decimal d, int maxDigits, char e) {
  if (d.IsZero()) return "0";
  // With maxDigits 7, 1234567 has point 7 and stays fixed, while 10000000 has point 8 and gives
  // "1E+07". At the low end 0.0001 has point -3 and stays fixed; 0.00001 gives "1E-05".
  if (d.point > maxDigits || d.point < -3) {
    std::string out = Sign(d) + d.DigitAt(0);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    return out + e + Exponent(d.point - 1, 2);
  }
  std::string integer = d.IntegerPart();
  if (integer.empty()) integer = "0";
  std::string out = Sign(d) + integer;
  // Digits right of the point: 1.25 has 3 - 1 = 2, 0.05 has 1 + 1 = 2, and 1200 gets a negative
  // count and no fraction.
  int fraction = static_cast<int>(d.digits.size()) - d.point;
  if (fraction > 0) out += "." + d.FractionPart(fraction);
  return out;
}

// What one section of a custom pattern asks of the digits.
struct SectionLayout {
  // firstZero is the index of the first '0' among the integer placeholders, or -1; minFrac is the
  // position of the last '0' after the point. "#,##0.0#" gives 4 integer placeholders, firstZero
  // 3, 2 fraction places and minFrac 1.
  int intPlaceholders = 0, firstZero = -1, fracPlaceholders = 0, minFrac = 0, percent = 0, scaleCommas = 0;
  bool grouping = false;
};

SectionLayout Scan(std::string_view section) {
  SectionLayout p;
  // What a comma means depends on what follows. Before another integer placeholder it asks for
  // grouping; directly before the point or the end of the section it divides by a thousand.
  int pendingCommas = 0;
  bool seenPoint = false, seenDigit = false;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      size_t end = section.find(c, i + 1);
      // An unclosed quote takes the rest of the section as literal text.
      i = end == std::string_view::npos ? section.size() : end;
    } else if (c == '0' || c == '#') {
      seenDigit = true;
      if (!seenPoint) {
        if (c == '0' && p.firstZero < 0) p.firstZero = p.intPlaceholders;
        ++p.intPlaceholders;
        if (pendingCommas > 0) p.grouping = true;
        pendingCommas = 0;
      } else {
        ++p.fracPlaceholders;
        if (c == '0') p.minFrac = p.fracPlaceholders;
      }
    } else if (c == '.') {
      if (!seenPoint) {
        seenPoint = true;
        p.scaleCommas += pendingCommas;
        pendingCommas = 0;
      }
    } else if (c == ',') {
      // Commas before the first placeholder or after the point have no effect.
      if (seenDigit && !seenPoint) ++pendingCommas;
    } else if (c == '%') {
      ++p.percent;
    }
  }
  if (!seenPoint) p.scaleCommas += pendingCommas;
  return p;
}

// The value scaled by the section's percent signs and scaling commas, rounded to its places.
Decimal Rounded(Decimal d, const SectionLayout& p) {
  // Moving the point multiplies exactly: two places up for a percent sign, three down for a
  // scaling comma. 0.125 in "0.0%" gets point 2 and prints 12.5%; 1234567 in "0,," gets point 1
  // and prints 1.
  if (!d.IsZero()) d.point += 2 * p.percent - 3 * p.scaleCommas;
  d.RoundFraction(p.fracPlaceholders);
  return d;
}

// Custom numeric pattern ("0.###", "#,##0", "00", "0.0%", sections split by ';').
std::string Custom(Decimal d, std::string_view format) {
  // Split into sections outside quotes.
  std::string_view sections[3];
  int count = 0;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' && count < 2) {
      // At most three sections: a later ';' stays in the third one and prints as it is.
      sections[count++] = format.substr(start, i - start);
      start = i + 1;
    }
  }
  sections[count++] = format.substr(start);
  std::string_view section = sections[0];
  bool showSign = true;
  // An empty zero or negative section falls back to the first one, which then shows the sign
  // itself.
  if (d.IsZero() && count >= 3 && !sections[2].empty()) {
    section = sections[2];
  } else if (d.negative && !d.IsZero() && count >= 2 && !sections[1].empty()) {
    section = sections[1];
    // The negative section supplies its own marking: -5 in "0;(0)" prints "(5)".
    showSign = false;
  }

  SectionLayout p = Scan(section);
  Decimal rounded = Rounded(d, p);
  // A value that rounds to zero is shown by the zero section (the first when there is none).
  if (!d.IsZero() && rounded.IsZero()) {
    std::string_view zeroSection = count >= 3 && !sections[2].empty() ? sections[2] : sections[0];
    // The sections are views into the same format string, so equal start addresses mean the same
    // section.
    if (zeroSection.data() != section.data()) {
      section = zeroSection;
      showSign = true;
      // The new section has its own padding and places. The digits need no second rounding, since
      // they are already zero.
      p = Scan(section);
    }
  }
  d = rounded;
  const int intPlaceholders = p.intPlaceholders, firstZero = p.firstZero, fracPlaceholders = p.fracPlaceholders;
  const int minFrac = p.minFrac;
  const bool grouping = p.grouping;
  // Placeholders from the first '0' on must be filled, even if they are '#': "#00" requires two
  // digits.
  int minInt = firstZero < 0 ? 0 : intPlaceholders - firstZero;
  // Zero has no digits of its own: "#" shows nothing for it.
  std::string integer = d.IsZero() ? "" : d.IntegerPart();
  while (static_cast<int>(integer.size()) < minInt) integer.insert(integer.begin(), '0');
  // Grouping comes after padding, so that added zeros are grouped too: 5 in "0,000" prints
  // "0,005".
  if (grouping) integer = Group(integer);
  std::string fraction = d.FractionPart(fracPlaceholders);
  while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();

  // The sign goes before the whole section, including any literal text it starts with.
  std::string out = showSign ? Sign(d) : "";
  bool integerDone = false, pointDone = false;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '\\') {
      if (i + 1 < section.size()) out += section[++i];
    } else if (c == '\'' || c == '"') {
      size_t end = section.find(c, i + 1);
      if (end == std::string_view::npos) end = section.size();
      out += section.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '0' || c == '#') {
      // The integer text is written once, at the first placeholder; later ones add nothing.
      if (!pointDone && !integerDone) {
        out += integer;
        integerDone = true;
      }
    } else if (c == '.') {
      if (!pointDone) {
        // A pattern without integer placeholders still shows the integer digits: 12.5 in ".00"
        // prints "12.50".
        if (!integerDone) {
          out += integer;
          integerDone = true;
        }
        // With no fraction left the point goes as well: 3 in "0.##" prints "3".
        if (!fraction.empty()) out += "." + fraction;
        pointDone = true;
      }
    } else if (c == ',') {
      // grouping or scaling, handled above
    } else {
      out += c;
    }
  }
  return out;
}

// Accepts one ASCII letter with up to two digits. False sends the format to Custom; precision -1
// means that none was given. On false, precision may already have been changed, so don't read it.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char p : format.substr(1)) {
      if (p < '0' || p > '9') return false;
      precision = precision * 10 + (p - '0');
    }
  }
  letter = c;
  return true;
}

std::string Hex(uint64_t bits, int precision, bool upper) {
  static constexpr char kUpper[] = "0123456789ABCDEF";
  static constexpr char kLower[] = "0123456789abcdef";
  std::string out;
  // The loop runs at least once, so zero gives "0".
  do {
    out.insert(out.begin(), (upper ? kUpper : kLower)[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  while (static_cast<int>(out.size()) < precision) out.insert(out.begin(), '0');
  return out;
}

// rawBits matters only for "X", and maxDigits only for the general form of non-integers.
std::string FormatNumber(const Decimal& d, bool integral, uint64_t rawBits, int maxDigits, std::string_view format) {
  char letter = 0;
  int precision = -1;
  if (format.empty()) return integral ? Fixed(d, 0, false) : General(d, maxDigits, 'E');
  if (!ParseStandard(format, letter, precision)) return Custom(d, format);
  switch (letter) {
    case 'F': case 'f':
      return Fixed(d, precision < 0 ? 2 : precision, false);
    case 'N': case 'n':
      return Fixed(d, precision < 0 ? 2 : precision, true);
    case 'P': case 'p': {
      Decimal scaled = d;
      // Percent moves the point before rounding: 0.125 with "P0" becomes 12.5 and prints "13 %".
      if (!scaled.IsZero()) scaled.point += 2;
      return Fixed(scaled, precision < 0 ? 2 : precision, true) + " %";
    }
    case 'E': case 'e':
      return Scientific(d, precision < 0 ? 6 : precision, letter);
    case 'G': case 'g': case 'R': case 'r': {
      if (integral) return Fixed(d, 0, false);
      if (precision <= 0) return General(d, maxDigits, letter == 'g' ? 'e' : 'E');
      Decimal rounded = d;
      rounded.KeepDigits(precision);
      // The precision also sets where the exponent form starts: 1234.5 with "G2" keeps "12" at
      // point 4 and prints "1.2E+03".
      return General(rounded, precision, letter == 'g' ? 'e' : 'E');
    }
    case 'D': case 'd': {
      if (!integral) BadSpecifier();
      std::string digits = d.IntegerPart();
      // Padding counts digits without the sign: -5 with "D3" prints "-005".
      if (digits.empty()) digits = "0";
      while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
      return Sign(d) + digits;
    }
    case 'X': case 'x':
      if (!integral) BadSpecifier();
      return Hex(rawBits, precision, letter == 'X');
    default:
      BadSpecifier();
  }
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// A float carries 7 significant digits and a double 15; "R" and the widest "G" and "E" see more.
template <class F>
std::string FormatReal(F v, std::string_view format) {
  // Checked before the format is read, so NaN and the infinities ignore it, and the digit code
  // sees finite values only.
  if (!std::isfinite(v)) return NonFinite(v);
  constexpr int kDigits = std::is_same_v<F, float> ? 7 : 15;
  char letter = 0;
  int precision = -1;
  if (ParseStandard(format, letter, precision)) {
    if (letter == 'R' || letter == 'r') {
      // Shortest digits; only a value that needs more than the usual digits widens the fixed range.
      Decimal d = Shortest(v);
      // 16777216f needs 8 digits, so the range widens to 9 and it prints in full; 100000000f needs
      // one digit and prints "1E+08".
      int fixedDigits = static_cast<int>(d.digits.size()) <= kDigits ? kDigits : kDigits + 2;
      return General(d, fixedDigits, letter == 'r' ? 'e' : 'E');
    }
    bool general = letter == 'G' || letter == 'g', scientific = letter == 'E' || letter == 'e';
    // "E" does not count the digit before the point, so its limit is one lower. 0.1f with "G9"
    // takes this path and prints "0.100000001".
    if ((general && precision > kDigits) || (scientific && precision > kDigits - 1)) {
      return FormatNumber(Reduced(v, kDigits + 2), false, 0, kDigits, format);
    }
  }
  // The value is rounded twice, here and by its format: the double 2.675 lies just below the tie,
  // becomes exactly 2.675 at 15 digits, and "F2" then prints "2.68".
  return FormatNumber(Reduced(v, kDigits), false, 0, kDigits, format);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
  switch (kind_) {
    case Kind::Bool:
      return int_ ? "True" : "False";
    case Kind::String:
      return string_;
    case Kind::Int: {
      // Negating as unsigned is defined for the most negative value too, where negating int_ would
      // overflow.
      uint64_t magnitude = int_ < 0 ? 0 - static_cast<uint64_t>(int_) : static_cast<uint64_t>(int_);
      // Cuts the sign-extended value to the argument's own width, so an 8-bit -1 prints "FF" with
      // "X". Width 64 is handled apart, because a shift by 64 is undefined.
      uint64_t mask = bits_ >= 64 ? ~uint64_t{0} : ((uint64_t{1} << bits_) - 1);
      return FormatNumber(FromUnsigned(magnitude, int_ < 0), true, static_cast<uint64_t>(int_) & mask, 0, format);
    }
    case Kind::UInt:
      return FormatNumber(FromUnsigned(uint_, false), true, uint_, 0, format);
    case Kind::Float:
      return FormatReal(static_cast<float>(double_), format);
    case Kind::Double:
      return FormatReal(double_, format);
    case Kind::DateTime:
      return FormatDateTime(time_, format.empty() ? "G" : format);
  }
  return {};
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  size_t i = 0, n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Malformed();
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // Tested before an item is read, so "{{0}}" prints "{0}" and uses no argument.
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    auto digit = [&] { return i < n && pattern[i] >= '0' && pattern[i] <= '9'; };
    auto skipSpaces = [&] {
      while (i < n && pattern[i] == ' ') ++i;
    };
    if (!digit()) Malformed();
    size_t index = 0;
    while (digit()) {
      index = index * 10 + static_cast<size_t>(pattern[i++] - '0');
      // Stops long before the multiplication could overflow.
      if (index >= 1000000) Malformed();
    }
    skipSpaces();
    int alignment = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      skipSpaces();
      bool left = false;
      if (i < n && pattern[i] == '-') {
        left = true;
        ++i;
      }
      if (!digit()) Malformed();
      while (digit()) {
        alignment = alignment * 10 + (pattern[i++] - '0');
        if (alignment >= 1000000) Malformed();
      }
      if (left) alignment = -alignment;
      skipSpaces();
    }
    std::string_view itemFormat;
    if (i < n && pattern[i] == ':') {
      size_t begin = ++i;
      while (i < n && pattern[i] != '}') {
        // An item format runs to the next '}', so it can't contain braces.
        if (pattern[i] == '{') Malformed();
        ++i;
      }
      itemFormat = pattern.substr(begin, i - begin);
    }
    if (i >= n || pattern[i] != '}') Malformed();
    ++i;
    if (index >= args.size()) throw std::invalid_argument("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    std::string text = args[index].ToString(itemFormat);
    // The width is a minimum counted in bytes, and longer text is not cut. 42 gets three spaces in
    // front with alignment 5 and three behind with -5.
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() < width) {
      std::string pad(width - text.size(), ' ');
      text = alignment < 0 ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

std::string ToInvariantString(float value) { return FormatArg(value).ToString(""); }
std::string ToInvariantString(double value) { return FormatArg(value).ToString(""); }

std::optional<int64_t> ParseInt64(std::string_view text) {
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && white(text.front())) text.remove_prefix(1);
  while (!text.empty() && white(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulate the magnitude unsigned so the most negative value parses without overflow.
  uint64_t magnitude = 0;
  // The negative range reaches one further than the positive one.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so the magnitude never passes the limit. For a positive number
    // ending in 8, (limit - 8) / 10 is 922337203685477579, and a larger prefix is refused.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<int64_t>(magnitude);
  // 2^63 has no positive int64_t counterpart to negate, so it is returned directly.
  return magnitude == uint64_t{1} << 63 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  const auto value = ParseInt64(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

}  // namespace engine
