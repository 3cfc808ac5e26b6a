#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocaleSelector.h"

namespace engine {

/// The localisation: the available locales (resource "localization/Locales"), the selected one, and
/// string tables by name, one resource per table and locale ("localization/<table>.<code>", a JSON
/// object of key to text). The selected locale is chosen on first use by the start-up selectors:
/// the preference "Language", then the system locale, then English. A key missing from a table
/// shows the key itself and logs a warning.
class LocalizationSettings {
 public:
  static const std::vector<Locale>& AvailableLocales();
  /// The selected locale (chosen on first use); none when no locale is available.
  static std::optional<Locale> SelectedLocale();
  /// Selects a locale and raises `SelectedLocaleChanged` when it changed.
  static void SetSelectedLocale(const Locale& locale);
  /// Position of a locale in the available list, or -1.
  static int IndexOf(const Locale& locale);
  static Event<const Locale&>& SelectedLocaleChanged();

  /// The device locale code the system selector reads ("en" by default; later the Android bridge).
  static const std::string& SystemLocaleCode();
  static void SetSystemLocaleCode(std::string code);

  /// The start-up selectors in order (the system-locale selector is the second).
  static const std::vector<LocaleSelector>& StartupSelectors();
  /// The locale one selector picks from the available list, or none.
  static std::optional<Locale> GetStartupLocale(const LocaleSelector& selector);

  /// The text of a table entry in the selected locale, composite-formatted with the arguments when
  /// there are any ("{0}"). A missing entry gives the key and a warning.
  static std::string GetLocalizedString(std::string_view table, std::string_view key,
                                        std::span<const FormatArg> arguments = {});
  /// The same as a task; tables are local, so it completes at once.
  static AsyncTask<std::string> GetLocalizedStringAsync(std::string table, std::string key,
                                                        std::vector<FormatArg> arguments = {});
  /// The texts of every entry of a table in the selected locale, in the table's order; empty
  /// when the table is missing. Tables are local, so it completes at once.
  static AsyncTask<std::vector<std::string>> GetTableEntriesAsync(std::string table);
  /// The entry of a table in a locale, without fallback or warning.
  static std::optional<std::string> FindEntry(std::string_view table, std::string_view localeCode,
                                              std::string_view key);
};

}  // namespace engine
