/*
 * Holds the built-in culture tables and one current culture, which starts as the invariant one and
 * returns to it on reset. Find maps a name to a table without touching the current culture;
 * SetCurrent copies a culture into it. The tables hold string views of literals, so copies stay
 * cheap and their texts remain valid.
 */
#include "engine/core/Culture.h"

#include <cctype>

#include "engine/core/Reset.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 12> kEnglishMonths = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kEnglishShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kEnglishShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The values are positional and must follow the field order of Culture. The months are given twice
// because English uses the same form after a day number. 14:05 on 5 March 2024 is written
// 03/05/2024 and 14:05.
const Culture kInvariant{"",          "MM/dd/yyyy",    "HH:mm",          "HH:mm:ss",    "AM",
                         "PM",        "/",             ":",              kEnglishMonths, kEnglishMonths,
                         kEnglishShortMonths, kEnglishDays, kEnglishShortDays, "."};

// Month and day go without padding, on a 12-hour clock: the same moment is 3/5/2024 and 2:05 PM.
const Culture kEnglishUnitedStates{"en-US", "M/d/yyyy",     "h:mm tt",           "h:mm:ss tt", "AM",
                                   "PM",    "/",            ":",                 kEnglishMonths, kEnglishMonths,
                                   kEnglishShortMonths, kEnglishDays, kEnglishShortDays, "."};

// No day-half designators: the patterns use a 24-hour clock.
const Culture kRussian{"ru-RU",
                       "dd.MM.yyyy",
                       "H:mm",
                       "H:mm:ss",
                       "",
                       "",
                       ".",
                       ":",
                       {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь",
                        "Ноябрь", "Декабрь"},
                       {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября",
                        "октября", "ноября", "декабря"},
                       {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"},
                       {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"},
                       {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"},
                       ","};

Culture& current() {
  static Culture culture = kInvariant;
  return culture;
}
const bool registered = OnReset([] { current() = kInvariant; });

// Compares names ignoring case, reading an underscore in the first one as a hyphen: "ru_RU"
// matches "ru-RU". Only the first argument is converted, so the known name must come second.
bool SameName(std::string_view a, std::string_view b) {
  // Equal lengths keep b[i] in range below, and stop "en" from matching "en-US".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast to unsigned char is required because tolower is undefined for negative values,
    // which non-ASCII bytes can be where char is signed.
    char x = a[i] == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
    char y = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
    if (x != y) return false;
  }
  return true;
}

}  // namespace

const Culture& Culture::Invariant() { return kInvariant; }

const Culture* Culture::Find(std::string_view name) {
  // A bare language stands for the culture the game ships for it.
  if (SameName(name, "en") || SameName(name, "en-US")) return &kEnglishUnitedStates;
  if (SameName(name, "ru") || SameName(name, "ru-RU")) return &kRussian;
  // Other regions of a known language are not matched: "en-GB" ends here, so callers must handle
  // null.
  return nullptr;
}

const Culture& Culture::Current() { return current(); }

// Assigns in place, so a reference obtained earlier from Current() shows the new culture too.
void Culture::SetCurrent(const Culture& culture) { current() = culture; }

}  // namespace engine
