/*
 * Loads two JSON files into one flat string map on the first lookup and answers later lookups from
 * that map. Both files go through the same merge, where a later value replaces an earlier one, so
 * the order of the merges decides which file wins. A reset empties the map and makes the next
 * lookup read the files again.
 */
#include "engine/data/Settings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/LogCategory.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"

namespace engine {
namespace {

constexpr LogCategory kLog{"Settings"};

using Values = std::map<std::string, std::string, std::less<>>;

struct SettingsState {
  bool loaded = false;
  Values values;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

const bool registered = OnReset([] {
  State().loaded = false;
  State().values.clear();
});

// Merges one file into the values. Messages name the file only: the parser's own text
// quotes the input, which may hold a secret.
void MergeFile(const std::filesystem::path& file, bool required, Values& values) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (required) kLog.Warning("No settings file at " + file.string() + "; using no values from it.");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad input yields a discarded value, which the next check handles together
  // with valid JSON that is not an object.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) {
    kLog.Error(file.string() + " is not a JSON object; its values are ignored.");
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      // The JSON spelling becomes the text: true reads as "true" and 1.5 as "1.5". Strings are
      // taken with get instead, since dump would add quotes.
      values[key] = value.dump();
    }
    // Objects, arrays and null set nothing: settings are flat.
  }
}

const Values& Loaded() {
  auto& state = State();
  if (!state.loaded) {
    state.values.clear();
    MergeFile(DataPaths::AssetsDir() / "config" / "settings.json", true, state.values);
    // Must come second to override the assets' values; this file is optional, so its absence logs
    // nothing.
    MergeFile(DataPaths::DataDir() / "config" / "settings.json", false, state.values);
    state.loaded = true;
  }
  return state.values;
}

}  // namespace

std::optional<std::string> Settings::Get(std::string_view key) {
  const auto& values = Loaded();
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::string Settings::GetOr(std::string_view key, std::string_view fallback) {
  auto value = Get(key);
  return value ? std::move(*value) : std::string(fallback);
}

}  // namespace engine
