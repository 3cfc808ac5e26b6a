/*
 * Writes calendar fields as text by a culture's patterns, and splits an instant into such fields
 * for a time zone. FormatDateTime first expands a one-letter pattern through StandardPattern, then
 * walks runs of equal characters and takes names and separators from the culture. The weekday is
 * worked out from the date by day counting. LocalDateTime uses ICU for the zone's offset, and its
 * result can be passed to FormatDateTime.
 */
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  year -= month <= 2;
  // Rounds down for negative years too, which keeps yearOfEra between 0 and 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Days before the month, with March as month 0: April is month 1 and gives (153 + 2) / 5 = 31.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 146097 is the number of days in 400 years; 719468 is the distance from 1 March of year 0 to 1
  // January 1970.
  return era * 146097 + dayOfEra - 719468;
}

// Sunday is 0; 1970-01-01 was a Thursday.
int Weekday(int64_t year, int month, int day) {
  const int64_t w = (DaysFromCivil(year, month, day) + 4) % 7;
  // The remainder is negative for some earlier dates: 27 December 1969 is day -5, gives -1 and
  // becomes 6, a Saturday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

// The width is a minimum, and the sign is dropped.
std::string Padded(int64_t v, size_t width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (s.size() < width) s.insert(s.begin(), '0');
  return s;
}

// A full month name takes its genitive form when the pattern also shows a day number ("d MMMM").
bool ShowsDayNumber(std::string_view pattern) {
  // Skips quoted and escaped text as FormatDateTime does, so a literal 'd' does not count.
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '\'' || c == '"') {
      size_t end = pattern.find(c, i + 1);
      // The result does not matter here, since FormatDateTime throws on the same open quote.
      if (end == std::string_view::npos) return false;
      i = end + 1;
      continue;
    }
    if (c == '\\') {
      i += 2;
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    // Three or more letters give a weekday name, so "dddd MMMM" keeps the plain month name.
    if (c == 'd' && run <= 2) return true;
    i += run;
  }
  return false;
}

// The returned view may point into joined, so the caller must keep that string alive and unchanged
// while it uses the pattern.
std::string_view StandardPattern(char letter, const Culture& culture, std::string& joined) {
  switch (letter) {
    case 'd':
      return culture.shortDatePattern;
    case 't':
      return culture.shortTimePattern;
    case 'T':
      return culture.longTimePattern;
    case 'g':
      joined = std::string(culture.shortDatePattern) + " " + std::string(culture.shortTimePattern);
      return joined;
    case 'G':
      joined = std::string(culture.shortDatePattern) + " " + std::string(culture.longTimePattern);
      return joined;
    default:
      throw std::invalid_argument("Input string was not in a correct format.");
  }
}

}  // namespace

std::string FormatDateTime(const std::tm& t, std::string_view pattern, const Culture& culture) {
  std::string joined;
  if (pattern.size() == 1) pattern = StandardPattern(pattern[0], culture, joined);
  // A month out of range is shown as the first one, so the name tables are never indexed outside.
  const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
  const int64_t year = int64_t{t.tm_year} + 1900;
  const int weekday = Weekday(year, month + 1, t.tm_mday);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  const std::string_view designator = t.tm_hour < 12 ? culture.amDesignator : culture.pmDesignator;
  // Needs the expanded pattern, so it comes after the standard letter is replaced.
  const bool genitive = ShowsDayNumber(pattern);
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'y':
        // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
        out += run <= 2 ? Padded(year % 100, run) : Padded(year, run);
        break;
      case 'M':
        if (run >= 4) {
          out += genitive ? culture.genitiveMonthNames[month] : culture.monthNames[month];
        } else if (run == 3) {
          out += culture.abbreviatedMonthNames[month];
        } else {
          out += Padded(month + 1, run);
        }
        break;
      case 'd':
        if (run >= 4) {
          out += culture.dayNames[weekday];
        } else if (run == 3) {
          out += culture.abbreviatedDayNames[weekday];
        } else {
          out += Padded(t.tm_mday, run);
        }
        break;
      case 'H':
        // Longer runs count as two letters, here and for the other time fields.
        out += Padded(t.tm_hour, std::min<size_t>(run, 2));
        break;
      case 'h':
        out += Padded(hour12, std::min<size_t>(run, 2));
        break;
      case 'm':
        out += Padded(t.tm_min, std::min<size_t>(run, 2));
        break;
      case 's':
        out += Padded(t.tm_sec, std::min<size_t>(run, 2));
        break;
      case 't':
        out += run == 1 ? designator.substr(0, 1) : designator;
        break;
      case '/':
        for (size_t k = 0; k < run; ++k) out += culture.dateSeparator;
        break;
      case ':':
        for (size_t k = 0; k < run; ++k) out += culture.timeSeparator;
        break;
      case '%':
        run = 1;  // "%d" is the one-letter custom pattern, not the standard one
        break;
      case '\'':
      case '"': {
        size_t end = pattern.find(c, i + 1);
        if (end == std::string_view::npos) throw std::invalid_argument("Cannot find a matching quote character.");
        out += pattern.substr(i + 1, end - i - 1);
        // Covers both quotes and the text between, so the walk goes on after the closing one.
        run = end - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= pattern.size()) throw std::invalid_argument("Input string was not in a correct format.");
        out += pattern[i + 1];
        run = 2;
        break;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

std::tm LocalDateTime(int64_t unixSeconds, std::string_view timeZone) {
  // Years 1 to 9999, the range a date of the game can show.
  unixSeconds = std::clamp<int64_t>(unixSeconds, -62135596800, 253402300799);
  const std::u16string zoneId = text::ToUtf16(timeZone);
  // ICU's create functions hand over ownership of the zone. For an id it does not know,
  // createTimeZone returns a zone without an offset.
  std::unique_ptr<icu::TimeZone> zone(
      timeZone.empty() ? icu::TimeZone::createDefault()
                       : icu::TimeZone::createTimeZone(
                             icu::UnicodeString(zoneId.data(), static_cast<int32_t>(zoneId.size()))));
  int32_t rawOffset = 0, dstOffset = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU takes milliseconds; false says that the instant is UTC and not local time.
  if (zone) zone->getOffset(static_cast<UDate>(unixSeconds) * 1000.0, false, rawOffset, dstOffset, status);
  // On failure the fields are those of UTC, as they are when there is no zone.
  if (U_FAILURE(status)) rawOffset = dstOffset = 0;
  const time_t local = static_cast<time_t>(unixSeconds + (int64_t{rawOffset} + dstOffset) / 1000);
  std::tm fields{};
  // The offset is already added, so the UTC conversion yields local fields; localtime_r would
  // shift them a second time.
  gmtime_r(&local, &fields);
  return fields;
}

}  // namespace engine
