/*
 * Converts binding overrides to JSON text and back. Parsing is all or nothing: one bad entry
 * discards the whole list, so a caller never applies half a set.
 */
#include "engine/input/BindingOverrides.h"

#include <nlohmann/json.hpp>

namespace engine::input {
namespace {

// Longest accepted text: a real set holds a few dozen short entries.
constexpr size_t MaxTextSize = 1 << 20;

// Returns false for a value that is not a string or a missing required key. A missing optional key
// succeeds and leaves out unchanged, which here means empty.
bool ReadString(const nlohmann::json& entry, const char* key, std::string& out, bool required) {
  auto it = entry.find(key);
  if (it == entry.end()) return !required;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::string BindingOverrides::Write(const std::vector<BindingOverride>& overrides) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& o : overrides)
    list.push_back({{"action", o.action}, {"id", o.id}, {"path", o.path}, {"overridePath", o.overridePath}});
  return list.dump();
}

std::optional<std::vector<BindingOverride>> BindingOverrides::Parse(std::string_view text) {
  // Checked before parsing, so oversized text costs no parse.
  if (text.size() > MaxTextSize) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_array()) return std::nullopt;
  std::vector<BindingOverride> overrides;
  for (const auto& entry : json) {
    if (!entry.is_object()) return std::nullopt;
    BindingOverride o;
    if (!ReadString(entry, "action", o.action, false) || !ReadString(entry, "id", o.id, false) ||
        !ReadString(entry, "path", o.path, false) || !ReadString(entry, "overridePath", o.overridePath, true))
      return std::nullopt;
    // An action name alone does not identify a binding; an id or an original path is needed.
    if (o.id.empty() && o.path.empty()) return std::nullopt;
    overrides.push_back(std::move(o));
  }
  return overrides;
}

}  // namespace engine::input
