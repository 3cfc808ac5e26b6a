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
#include "settings/SettingsManager.h"
#include "vehicle/Kinemo_Settings.h"

using engine::Format;
using engine::PlayerPrefs;

namespace {

// How many choices the screen offers where the count depends on the game's data; -1: none known.
enum class Choices { Fixed, Locales, Behaviours, FrameRates };

struct Entry {
  std::string_view key;
  void (*apply)(SettingsManager& settings, float value);
  /// What the screen's control can be set to: its choices (whole numbers) or its slider.
  float low, high;
  bool whole = true;
  Choices choices = Choices::Fixed;
};

int Whole(float value) { return static_cast<int>(value); }

// The screen's controls: choice groups of whole numbers, two sliders.
constexpr std::array kEntries{
    Entry{SettingsManager::QualityKey, [](SettingsManager& s, float v) { s.SetQuality(Whole(v)); }, 0, 5},
    Entry{SettingsManager::ReflQualityKey, [](SettingsManager& s, float v) { s.SetReflectionQuality(Whole(v)); }, 0, 2},
    Entry{SettingsManager::FramerateKey, [](SettingsManager& s, float v) { s.SetFps(Whole(v)); }, 0, 0, true,
          Choices::FrameRates},
    Entry{SettingsManager::BlurSetKey, [](SettingsManager& s, float v) { s.SetBlur(Whole(v)); }, 0, 1},
    Entry{SettingsManager::LanguageKey, [](SettingsManager& s, float v) { s.SetLanguage(Whole(v)); }, 0, 0, true,
          Choices::Locales},
    Entry{DistanceProgress::UnitsKey, [](SettingsManager& s, float v) { s.SetUnits(Whole(v)); }, 0, 1},
    Entry{SettingsManager::FpsCounterKey, [](SettingsManager& s, float v) { s.SetFpsCounter(Whole(v)); }, 0, 1},
    Entry{SettingsManager::ControlsKey, [](SettingsManager& s, float v) { s.SetControls(Whole(v)); }, 0, 2},
    Entry{SettingsManager::SelTransKey, [](SettingsManager& s, float v) { s.SetTransmission(Whole(v)); }, 0, 1},
    Entry{SettingsManager::SelBehavKey, [](SettingsManager& s, float v) { s.SetBehaviour(Whole(v)); }, 0, 0, true,
          Choices::Behaviours},
    Entry{SettingsManager::ContrSensKey, [](SettingsManager& s, float v) { s.SetControlsSens(v); }, 0.1f, 3, false},
    Entry{AdWrappers::AdReports::VolGenKey, [](SettingsManager& s, float v) { s.SetSound(v); }, 0, 100, false},
    Entry{Corvane::Haptics::PrefKey, [](SettingsManager& s, float v) { s.SetVibration(Whole(v)); }, 0, 1},
    Entry{SettingsManager::AutoMaxQualityKey, [](SettingsManager& s, float v) { s.SetPhotoAutoMaxQuality(Whole(v)); },
          0, 1},
    Entry{GameInput::TouchControlsPolicy::PrefsKey,
          [](SettingsManager& s, float v) { s.SetHideTouchControls(Whole(v)); }, 0, 1},
};

// The highest choice of a control whose choices come from the game's data.
float HighestChoice(const Entry& entry) {
  size_t count = 0;
  switch (entry.choices) {
    case Choices::Fixed: return entry.high;
    case Choices::Locales: count = engine::LocalizationSettings::AvailableLocales().size(); break;
    case Choices::Behaviours:
      count = Kinemo_Settings::Instance() ? Kinemo_Settings::Instance()->behaviorTypes.size() : 0;
      break;
    case Choices::FrameRates: count = SettingsManager::GetRefreshRatesFilled().size(); break;
  }
  return static_cast<float>(count) - 1;
}

const Entry* Find(std::string_view key) {
  for (const Entry& entry : kEntries)
    if (entry.key == key) return &entry;
  return nullptr;
}

const char* OnOff(int value) { return value == 1 ? "on" : "off"; }

std::string LanguageName() {
  const int index = PlayerPrefs::GetInt(SettingsManager::LanguageKey, -1);
  auto selected = engine::LocalizationSettings::SelectedLocale();
  const std::string name = selected ? selected->code : std::string("none");
  return index == -1 ? name + " (device language)" : name;
}

}  // namespace

std::optional<SettingChange> SettingsScript::Parse(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos || !Find(text.substr(0, equals))) return std::nullopt;
  const std::string_view number = text.substr(equals + 1);
  float value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Whole-number settings are cut by the screen itself; only keep the value in a sane range.
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value) || std::fabs(value) > 1e6f)
    return std::nullopt;
  return SettingChange{std::string(text.substr(0, equals)), value};
}

std::string SettingsScript::KnownKeys() {
  std::string keys;
  for (const Entry& entry : kEntries) keys += (keys.empty() ? "" : ", ") + std::string(entry.key);
  return keys;
}

bool SettingsScript::Check(const SettingChange& change, std::string& why) {
  const Entry* entry = Find(change.key);
  if (!entry) {
    why = "no setting " + change.key;
    return false;
  }
  const float high = HighestChoice(*entry);
  const bool fits = change.value >= entry->low && change.value <= high &&
                    (!entry->whole || change.value == static_cast<float>(Whole(change.value)));
  if (fits) return true;
  if (high < entry->low)
    why = Format("{0} has no choice to set on this device", change.key);
  else if (entry->whole)
    why = Format("{0} takes a whole number from {1} to {2}, not {3}", change.key, entry->low, high, change.value);
  else
    why = Format("{0} takes a number from {1} to {2}, not {3}", change.key, entry->low, high, change.value);
  return false;
}

bool SettingsScript::Apply(const SettingChange& change) {
  const Entry* entry = Find(change.key);
  SettingsManager* settings = engine::FindObjectOfType<SettingsManager>();
  if (!entry || !settings) return false;
  entry->apply(*settings, change.value);
  return true;
}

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
  text += Format("  Controls {0}, gearbox {1}, behaviour {2}, sensitivity {3}\n",
                 controls >= 0 && controls <= 2 ? kControls[controls] : kControls[0],
                 PlayerPrefs::GetInt(SettingsManager::SelTransKey, 0) == 0 ? "automatic" : "manual",
                 PlayerPrefs::GetInt(SettingsManager::SelBehavKey, 0),
                 PlayerPrefs::GetFloat(SettingsManager::ContrSensKey, 1.0f));
  text += Format("  Sound {0}, vibration {1}, units {2}, language {3}\n",
                 PlayerPrefs::GetInt(AdWrappers::AdReports::VolGenKey, 100),
                 OnOff(PlayerPrefs::GetInt(Corvane::Haptics::PrefKey, 1)),
                 PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0) == 1 ? "imperial" : "metric", LanguageName());
  return text;
}
