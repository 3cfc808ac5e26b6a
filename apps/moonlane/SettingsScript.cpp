/*
 * Turns "key=value" text into changes of the game's settings, carries them out on the settings
 * screen's own controls and describes the resulting state as text. Parse makes a SettingChange,
 * Check holds it against the allowed range without needing a screen, and Apply sets the matching
 * control while refusing what the screen does not offer. These three and KnownKeys all work from
 * one constant table, kEntries, so a setting missing there is unknown to them. Report stands
 * apart: it reads stored preferences and live engine values, so a new setting needs its own text
 * there.
 */
#include "SettingsScript.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/render/QualitySettings.h"
#include "haptics/Haptics.h"
#include "input/TouchControlsPolicy.h"
#include "progression/AdReports.h"
#include "account/DistanceProgress.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/render/Volume.h"
#include "settings/SettingsManager.h"
#include "settings/VolumesList.h"
#include "ui/ToggleGroupIndexer.h"
#include "vehicle/Kinemo_Settings.h"
#include "weather/WeatherManager.h"
#include "weather/WeatherSettingsUI.h"

using engine::Format;
using engine::PlayerPrefs;

namespace {

// How many choices the screen offers where the count depends on the game's data.
enum class Choices { Fixed, Locales, Behaviours, FrameRates };

// Where a setting sits on the screen (a choice row or a slider) and what it can be set to: its
// choices (whole numbers) or its slider's reach.
struct Entry {
  // The preference key, which is also the name a script writes before the equals sign.
  std::string_view key;
  // Exactly one of choice, slider and weather is set in each row of the table. Apply tests
  // weather, then slider, and takes whatever is left as a choice row, so a row with none of them
  // would dereference a null member pointer.
  engine::Ref<ToggleGroupIndexer> SettingsManager::*choice;
  engine::Ref<engine::Slider> SettingsManager::*slider;
  // Both ends are inclusive. For rows whose choices are not Fixed, high is ignored and
  // HighestChoice works out the limit.
  float low, high;
  // True makes Check refuse fractions; the slider rows turn it off.
  bool whole = true;
  Choices choices = Choices::Fixed;
  /// A slider of the screen's weather panel instead.
  engine::Ref<engine::Slider> Weather::WeatherSettingsUI::*weather = nullptr;
};

// Drops the fraction. The value must fit an int, which Check ensures by testing the range first.
int Whole(float value) { return static_cast<int>(value); }

using S = SettingsManager;
// The order here is the order KnownKeys lists. Find returns the first match, so a key entered
// twice would leave its second row unreachable.
constexpr std::array kEntries{
    Entry{SettingsManager::QualityKey, &S::quality, nullptr, 0, 5},
    Entry{SettingsManager::ReflQualityKey, &S::reflectionQuality, nullptr, 0, 2},
    Entry{SettingsManager::FramerateKey, &S::fps, nullptr, 0, 0, true, Choices::FrameRates},
    Entry{SettingsManager::BlurSetKey, &S::blur, nullptr, 0, 1},
    Entry{SettingsManager::LanguageKey, &S::language, nullptr, 0, 0, true, Choices::Locales},
    Entry{DistanceProgress::UnitsKey, &S::units, nullptr, 0, 1},
    Entry{SettingsManager::FpsCounterKey, &S::fpsCounter, nullptr, 0, 1},
    Entry{SettingsManager::ControlsKey, &S::controls, nullptr, 0, 2},
    Entry{SettingsManager::SelTransKey, &S::transmission, nullptr, 0, 1},
    Entry{SettingsManager::SelBehavKey, &S::behaviour, nullptr, 0, 0, true, Choices::Behaviours},
    Entry{SettingsManager::ContrSensKey, nullptr, &S::sensitivity, 0.1f, 3, false},
    Entry{AdWrappers::AdReports::VolGenKey, nullptr, &S::generalSound, 0, 100, false},
    Entry{Corvane::Haptics::PrefKey, &S::vibration, nullptr, 0, 1},
    Entry{SettingsManager::AutoMaxQualityKey, &S::autoMaxQuality, nullptr, 0, 1},
    Entry{GameInput::TouchControlsPolicy::PrefsKey, &S::hideTouchControls, nullptr, 0, 1},
    Entry{Weather::WeatherManager::RainKey, nullptr, nullptr, 0, 1, false, Choices::Fixed, &Weather::WeatherSettingsUI::rain},
    Entry{Weather::WeatherManager::LightingKey, nullptr, nullptr, 0, 1, false, Choices::Fixed,
          &Weather::WeatherSettingsUI::lighting},
};

// The highest choice of a control whose choices come from the game's data.
float HighestChoice(const Entry& entry) {
  // Choices are numbered from 0, so the highest is the count less one: three locales give 2. An
  // empty list, or no Kinemo_Settings instance, gives -1, which is below low and lets Check say
  // there is nothing to choose.
  size_t count = 0;
  switch (entry.choices) {
    case Choices::Fixed: return entry.high;
    case Choices::Locales: count = engine::LocalizationSettings::AvailableLocales().size(); break;
    case Choices::Behaviours:
      count = Kinemo_Settings::Instance() ? Kinemo_Settings::Instance()->behaviorTypes.size() : 0;
      break;
    case Choices::FrameRates: count = SettingsManager::GetRefreshRatesFilled().size(); break;
  }
  // Converted to float before subtracting, because an unsigned count of 0 less one would wrap to a
  // huge number.
  return static_cast<float>(count) - 1;
}

// Matches the whole key, case included. The pointer leads into the constant table and stays valid;
// null means an unknown key.
const Entry* Find(std::string_view key) {
  for (const Entry& entry : kEntries)
    if (entry.key == key) return &entry;
  return nullptr;
}

// Only 1 counts as on; any other stored number reads as off.
const char* OnOff(int value) { return value == 1 ? "on" : "off"; }

// A stored index of -1, also the default when nothing is stored, means the player has picked no
// language, so the name is marked as the device's. Without a selected locale the name is "none".
std::string LanguageName() {
  const int index = PlayerPrefs::GetInt(SettingsManager::LanguageKey, -1);
  auto selected = engine::LocalizationSettings::SelectedLocale();
  const std::string name = selected ? selected->code : std::string("none");
  return index == -1 ? name + " (device language)" : name;
}

// What the tier switched on the shared post-processing profiles.
std::string EffectsLine() {
  const VolumesList& list = VolumesList::Instance();
  std::string text = "  Post effects:";
  // Profiles and names are paired by index, so the loop stops at the shorter list.
  for (size_t i = 0; i < list.profiles.size() && i < list.names.size(); ++i) {
    const auto& profile = list.profiles[i];
    if (!profile) continue;
    std::string effects;
    for (const auto& component : profile->components)
      effects += (effects.empty() ? " " : ", ") + component->displayName() + (component->active ? " on" : " off");
    // Profiles are parted by semicolons and their effects by commas, as in "A Bloom on, Vignette
    // off; B (none)", where B has no components.
    text += (i == 0 ? " " : "; ") + list.names[i] + (effects.empty() ? " (none)" : effects);
  }
  if (list.profiles.empty()) text += " no profiles";
  return text + "\n";
}

}  // namespace

// Splits at the first equals sign and accepts only a key from the table. Range is not judged here:
// a quality of 9 parses, and Check is what turns it down.
std::optional<SettingChange> SettingsScript::Parse(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos || !Find(text.substr(0, equals))) return std::nullopt;
  const std::string_view number = text.substr(equals + 1);
  float value = 0;
  // from_chars ignores the locale, so the decimal mark is a point everywhere, and it takes no
  // leading space or plus sign. It stops at the first character it cannot use, hence the test on
  // end: "2x" reads 2 but leaves "x" and is refused. It also reads "inf" and "nan", which isfinite
  // turns away.
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Choice rows take whole numbers only, sliders any value; the screen judges, here only sanity.
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value) || std::fabs(value) > 1e6f)
    return std::nullopt;
  return SettingChange{std::string(text.substr(0, equals)), value};
}

std::string SettingsScript::KnownKeys() {
  std::string keys;
  for (const Entry& entry : kEntries) keys += (keys.empty() ? "" : ", ") + std::string(entry.key);
  return keys;
}

// Fills why only when it returns false. Passing does not guarantee that Apply succeeds, since the
// screen may show fewer choices or have a control disabled.
bool SettingsScript::Check(const SettingChange& change, std::string& why) {
  const Entry* entry = Find(change.key);
  if (!entry) {
    why = "no setting " + change.key;
    return false;
  }
  const float high = HighestChoice(*entry);
  // The range comes first so that Whole never casts a number too large for an int. A quality of
  // 2.5 lies within 0 to 5, but Whole gives 2, so it is refused.
  const bool fits = change.value >= entry->low && change.value <= high &&
                    (!entry->whole || change.value == static_cast<float>(Whole(change.value)));
  if (fits) return true;
  // Tested before the other messages, which would otherwise print an impossible range such as 0 to
  // -1.
  if (high < entry->low)
    why = Format("{0} has no choice to set on this device", change.key);
  else if (entry->whole)
    why = Format("{0} takes a whole number from {1} to {2}, not {3}", change.key, entry->low, high, change.value);
  else
    why = Format("{0} takes a number from {1} to {2}, not {3}", change.key, entry->low, high, change.value);
  return false;
}

// Goes through the screen's controls rather than writing preferences directly. On false, refused
// is filled where the screen turns the change down, but left untouched for an unknown key or an
// unset control reference.
bool SettingsScript::Apply(SettingsManager& screen, const SettingChange& change, std::string& refused) {
  const Entry* entry = Find(change.key);
  if (!entry) return false;
  if (entry->weather) {
    // The weather sliders belong to a panel beneath the screen rather than to SettingsManager, so
    // the panel has to be found first. A missing panel, a missing slider and a disabled slider all
    // give the same refusal.
    auto* panel = screen.GetComponentInChildren<Weather::WeatherSettingsUI>();
    // The arrow binds tighter than the member-pointer operator, so this applies entry->weather to
    // panel.
    engine::Slider* slider = panel ? (panel->*entry->weather).get() : nullptr;
    if (!slider || !slider->interactable()) {
      refused = Format("{0}: the settings screen shows no weather to set here", change.key);
      return false;
    }
    slider->SetValue(change.value);
    return true;
  }
  if (entry->slider) {
    engine::Slider* slider = (screen.*entry->slider).get();
    if (!slider) return false;
    // The slider keeps to its range, as a finger on it would.
    slider->SetValue(change.value);
    return true;
  }
  ToggleGroupIndexer* choice = (screen.*entry->choice).get();
  if (!choice) return false;
  // Truncating and then comparing with the original catches fractions: 1.5 becomes 1 and differs.
  // It also catches -0.5, which truncates to minus zero and so slips past the test for negatives.
  const float index = std::trunc(change.value);
  // Only a choice the row shows can be tapped.
  if (index < 0 || index >= static_cast<float>(choice->toggles.size()) || index != change.value) {
    refused = Format("{0} has no choice {1} on the settings screen (0 to {2})", change.key, change.value,
                     static_cast<int>(choice->toggles.size()) - 1);
    return false;
  }
  // The index is known to lie within the row by now. The toggle itself can still be unset, hidden
  // or disabled, and then the choice is refused as one a player could not tap.
  engine::Toggle* toggle = choice->toggles[static_cast<size_t>(index)].get();
  if (!toggle || !toggle->gameObject()->activeInHierarchy() || !toggle->IsInteractable()) {
    refused = Format("{0} choice {1} is not offered on the settings screen", change.key, change.value);
    return false;
  }
  // Set through the row rather than the single toggle, so the indexer handles the change of
  // choice.
  choice->SetValue(static_cast<int>(index));
  return true;
}

// Needs no settings screen. The second argument of each preference read is what gets reported when
// nothing is stored: blur and vibration then show as on, the frame counter as off.
std::string SettingsScript::Report(std::string_view title) {
  std::string text = std::string(title) + ":\n";
  text += Format("  Quality {0} (engine level {1}), reflections {2}, blur {3}\n", SettingsManager::GetSelectedQuality(),
                 engine::render::QualitySettings::GetQualityLevel(),
                 PlayerPrefs::GetInt(SettingsManager::ReflQualityKey, 0),
                 OnOff(PlayerPrefs::GetInt(SettingsManager::BlurSetKey, 1)));
  text += Format("  Frame rate {0} (choice {1}), frame counter {2}\n", engine::Application::targetFrameRate(),
                 PlayerPrefs::GetInt(SettingsManager::FramerateKey, -1),
                 OnOff(PlayerPrefs::GetInt(SettingsManager::FpsCounterKey, 0)));
  static constexpr const char* kControls[] = {"touch buttons", "steering wheel", "tilt"};
  const int controls = PlayerPrefs::GetInt(SettingsManager::ControlsKey, 0);
  // The range test keeps a stray stored number from indexing past the three names; it is reported
  // as touch buttons instead.
  text += Format("  Controls {0}, gearbox {1}, behaviour {2}, sensitivity {3}\n",
                 controls >= 0 && controls <= 2 ? kControls[controls] : kControls[0],
                 PlayerPrefs::GetInt(SettingsManager::SelTransKey, 0) == 0 ? "automatic" : "manual",
                 PlayerPrefs::GetInt(SettingsManager::SelBehavKey, 0),
                 PlayerPrefs::GetFloat(SettingsManager::ContrSensKey, 1.0f));
  text += EffectsLine();
  text += Format("  Sound {0}, vibration {1}, units {2}, language {3}\n",
                 PlayerPrefs::GetInt(AdWrappers::AdReports::VolGenKey, 100),
                 OnOff(PlayerPrefs::GetInt(Corvane::Haptics::PrefKey, 1)),
                 PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0) == 1 ? "imperial" : "metric", LanguageName());
  text += Format("  Weather: rain {0}, lightning {1}\n", PlayerPrefs::GetFloat(Weather::WeatherManager::RainKey, 0),
                 PlayerPrefs::GetFloat(Weather::WeatherManager::LightingKey, 0));
  return text;
}
