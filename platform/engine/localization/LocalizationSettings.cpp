/*
 * Picks the game's locale and looks up texts in JSON tables, one per table and locale. All state
 * sits in one lazily filled struct: the locale list loads on first use, and the first read or
 * change of the selected locale runs the start-up selectors. Text lookups go through the selected
 * locale to LoadTable, and a failed lookup falls back to the key. The async versions do the same
 * work inside a coroutine.
 */
#include "engine/localization/LocalizationSettings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/JsonAsset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

constexpr LogCategory kLog{"Localization"};

struct State {
  bool loaded = false;
  std::vector<Locale> available;
  // Set once the start-up choice has run, even if it found nothing, so an empty `selected` does
  // not trigger it again.
  bool chosen = false;
  std::optional<Locale> selected;
  std::string systemCode = "en";
};

State& state() {
  static State s;
  return s;
}

// Kept outside State, so the reset below does not replace the event along with the locale data.
StaticEvent<const Locale&>& changed() {
  static StaticEvent<const Locale&> e;
  return e;
}

// After a reset the next use loads the list and chooses a locale again, and the system code is
// back to "en".
const bool registered = OnReset([] { state() = State{}; });

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "pt-BR" and "pt_PT" both give "pt"; a code without a separator is kept whole, since substr
// accepts npos as the length.
std::string LanguageOf(std::string_view code) { return Lower(code.substr(0, code.find_first_of("-_"))); }

// Table and locale names become resource names; refuse anything that could leave the folder.
std::shared_ptr<const JsonAsset> LoadTable(std::string_view table, std::string_view localeCode) {
  auto unsafe = [](std::string_view s) { return s.empty() || s.find_first_of("/\\") != std::string_view::npos || s.find("..") != std::string_view::npos; };
  if (unsafe(table) || unsafe(localeCode)) return nullptr;
  auto asset = Resources::Load<JsonAsset>("localization/" + std::string(table) + "." + std::string(localeCode));
  if (!asset || !asset->json().is_object()) return nullptr;
  return asset;
}

void Choose() {
  State& s = state();
  if (s.chosen) return;
  s.chosen = true;
  for (const auto& selector : LocalizationSettings::StartupSelectors())
    if (auto locale = LocalizationSettings::GetStartupLocale(selector)) {
      s.selected = locale;
      return;
    }
  // When no selector matches, the first listed locale is used; with an empty list nothing is
  // selected.
  const auto& available = LocalizationSettings::AvailableLocales();
  if (!available.empty()) s.selected = available.front();
}

}  // namespace

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
  State& s = state();
  if (!s.loaded) {
    // Set before loading, so a missing or empty list is reported once rather than on every call.
    s.loaded = true;
    auto asset = Resources::Load<JsonAsset>("localization/Locales");
    if (asset && asset->json().is_array())
      for (const auto& entry : asset->json())
        if (entry.is_object() && entry.contains("code") && entry["code"].is_string())
          s.available.push_back({entry["code"].get<std::string>(), entry.value("name", std::string())});
    if (s.available.empty()) kLog.Error("No locales in the resource \"localization/Locales\".");
  }
  return s.available;
}

std::optional<Locale> LocalizationSettings::SelectedLocale() {
  Choose();
  return state().selected;
}

void LocalizationSettings::SetSelectedLocale(const Locale& locale) {
  // The start-up choice must run first; otherwise a later SelectedLocale call would still run it
  // and could overwrite the locale set here.
  Choose();
  State& s = state();
  // Locales compare by code alone, so one that differs only in name changes nothing and raises no
  // event.
  if (s.selected && *s.selected == locale) return;
  // Stored before the event is raised, so handlers that read SelectedLocale get the new one.
  s.selected = locale;
  changed().Raise(locale);
}

int LocalizationSettings::IndexOf(const Locale& locale) {
  const auto& available = AvailableLocales();
  auto it = std::find(available.begin(), available.end(), locale);
  return it == available.end() ? -1 : static_cast<int>(it - available.begin());
}

Event<const Locale&>& LocalizationSettings::SelectedLocaleChanged() { return changed(); }

const std::string& LocalizationSettings::SystemLocaleCode() { return state().systemCode; }
void LocalizationSettings::SetSystemLocaleCode(std::string code) { state().systemCode = std::move(code); }

const std::vector<LocaleSelector>& LocalizationSettings::StartupSelectors() {
  static const std::vector<LocaleSelector> selectors{
      {LocaleSelector::Kind::PlayerPref, ""},
      {LocaleSelector::Kind::SystemLocale, ""},
      {LocaleSelector::Kind::Specific, "en"},
  };
  return selectors;
}

std::optional<Locale> LocalizationSettings::GetStartupLocale(const LocaleSelector& selector) {
  const auto& available = AvailableLocales();
  switch (selector.kind) {
    case LocaleSelector::Kind::PlayerPref: {
      // The default of -1 fails the range check below, so an unset preference passes to the next
      // selector.
      int index = PlayerPrefs::GetInt("Language", -1);
      if (index >= 0 && index < static_cast<int>(available.size())) return available[static_cast<size_t>(index)];
      return std::nullopt;
    }
    case LocaleSelector::Kind::SystemLocale: {
      const std::string& code = state().systemCode;
      // Exact codes are tried over the whole list before languages. For "pt-BR", a list of
      // "pt-PT", "pt-BR" gives the second; a list with only "pt-PT" gives that one.
      for (const auto& l : available)
        if (Lower(l.code) == Lower(code)) return l;
      for (const auto& l : available)
        if (LanguageOf(l.code) == LanguageOf(code)) return l;
      return std::nullopt;
    }
    case LocaleSelector::Kind::Specific:
      // Unlike the system locale, this comparison is case-sensitive and has no language fallback.
      for (const auto& l : available)
        if (l.code == selector.code) return l;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> LocalizationSettings::FindEntry(std::string_view table, std::string_view localeCode,
                                                           std::string_view key) {
  auto asset = LoadTable(table, localeCode);
  if (!asset) return std::nullopt;
  auto it = asset->json().find(std::string(key));
  // A value that is not a string counts as a missing entry.
  if (it == asset->json().end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string LocalizationSettings::GetLocalizedString(std::string_view table, std::string_view key,
                                                     std::span<const FormatArg> arguments) {
  auto locale = SelectedLocale();
  std::optional<std::string> text;
  if (locale) text = FindEntry(table, locale->code, key);
  if (!text) {
    kLog.Warning("No entry \"" + std::string(key) + "\" in the table \"" + std::string(table) +
                 "\" for the locale \"" + (locale ? locale->code : std::string("none")) + "\".");
    return std::string(key);
  }
  // Without arguments the text skips formatting, so braces in it stay exactly as written.
  if (arguments.empty()) return *text;
  try {
    return FormatArgs(*text, arguments);
  } catch (const std::invalid_argument& error) {
    kLog.Warning("The entry \"" + std::string(key) + "\" of \"" + std::string(table) +
                 "\" cannot be formatted: " + error.what());
    // A malformed pattern shows the raw text instead of letting the exception reach the caller.
    return *text;
  }
}

// The table name is taken by value so that the coroutine owns its copy. Without a selected locale
// or a table the result is empty, and values that are not strings are left out.
AsyncTask<std::vector<std::string>> LocalizationSettings::GetTableEntriesAsync(std::string table) {
  std::vector<std::string> texts;
  auto locale = SelectedLocale();
  if (auto asset = locale ? LoadTable(table, locale->code) : nullptr)
    for (const auto& [key, value] : asset->json().items())
      if (value.is_string()) texts.push_back(value.get<std::string>());
  co_return texts;
}

AsyncTask<std::string> LocalizationSettings::GetLocalizedStringAsync(std::string table, std::string key,
                                                                     std::vector<FormatArg> arguments) {
  co_return GetLocalizedString(table, key, arguments);
}

}  // namespace engine
