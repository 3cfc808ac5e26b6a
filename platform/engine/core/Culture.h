#pragma once

#include <array>
#include <string_view>

namespace engine {

/// The date, time and number conventions of a culture, as the game's base library ships them. Only the
/// cultures the game is translated into carry data: the invariant one, "en-US" and "ru-RU".
struct Culture {
  std::string_view name;
  std::string_view shortDatePattern;
  std::string_view shortTimePattern;
  std::string_view longTimePattern;
  std::string_view amDesignator;
  std::string_view pmDesignator;
  std::string_view dateSeparator;
  std::string_view timeSeparator;
  std::array<std::string_view, 12> monthNames;
  /// Month names after a day number ("5 марта"); the same as `monthNames` where the language has no such form.
  std::array<std::string_view, 12> genitiveMonthNames;
  std::array<std::string_view, 12> abbreviatedMonthNames;
  /// Sunday first.
  std::array<std::string_view, 7> dayNames;
  std::array<std::string_view, 7> abbreviatedDayNames;
  /// Between the whole and the fractional digits of a number ("1.5", "1,5").
  std::string_view numberDecimalSeparator;

  static const Culture& Invariant();
  /// The culture of a name ("en", "en-US", "ru", "ru_RU"; case ignored); none for a name without data.
  static const Culture* Find(std::string_view name);
  /// The device's culture (the invariant one until set; reset with the process statics).
  static const Culture& Current();
  /// Copies the culture; its texts must outlive the process (the cultures above do).
  static void SetCurrent(const Culture& culture);
};

}  // namespace engine
