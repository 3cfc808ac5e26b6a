/*
 * Builds assets from JSON text and caches the ones read from resources, so repeated loads of a
 * name share one instance. An asset owns its maps, which own their actions; lookups walk them in
 * file order, return borrowed pointers and stop at the first match. Overrides live in each
 * binding's overridePath: saving collects the non-empty ones, and loading parses the whole text
 * before it touches a binding, then finds each target by id or by action and path.
 */
#include "engine/input/InputActionAsset.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/JsonAsset.h"
#include "engine/data/Resources.h"
#include "engine/input/BindingOverrides.h"

namespace engine::input {
namespace {

// The transparent comparator lets Load search with a string_view without building a string first.
std::map<std::string, std::unique_ptr<InputActionAsset>, std::less<>>& Loaded() {
  static std::map<std::string, std::unique_ptr<InputActionAsset>, std::less<>> loaded;
  return loaded;
}

// Clearing the cache destroys its assets, so a pointer from Load is valid only until the next
// reset.
const bool registered = OnReset([] { Loaded().clear(); });

// An unknown type name falls back to Value instead of failing the asset.
InputActionType TypeOf(const std::string& type) {
  if (type == "Button") return InputActionType::Button;
  if (type == "PassThrough") return InputActionType::PassThrough;
  return InputActionType::Value;
}

// Absent keys become empty strings. A key holding something other than a string throws, which
// FromJson catches.
InputBinding ReadBinding(const nlohmann::ordered_json& json) {
  InputBinding binding;
  binding.id = json.value("id", "");
  binding.path = json.value("path", "");
  binding.name = json.value("name", "");
  binding.composite = json.value("composite", "");
  return binding;
}

// Only "Vector2" makes the action two-axis; "Axis", "Button" and anything else give one axis.
void ReadAction(InputActionMap& map, const nlohmann::ordered_json& json) {
  InputAction* action = map.AddAction(json.at("name").get<std::string>(), TypeOf(json.value("type", "Value")),
                                      json.value("control", "Axis") == "Vector2");
  for (const auto& b : json.value("bindings", nlohmann::ordered_json::array())) {
    // Parts go flat into the same list right behind their composite: a "1DAxis" with two parts
    // adds three entries, the composite, then each part. This order is all that ties a part to its
    // composite, so keep it when editing the list.
    action->bindings().push_back(ReadBinding(b));
    for (const auto& p : b.value("parts", nlohmann::ordered_json::array())) {
      InputBinding part = ReadBinding(p);
      part.isPartOfComposite = true;
      action->bindings().push_back(std::move(part));
    }
  }
}

}  // namespace

InputActionAsset* InputActionAsset::Load(std::string_view resourceName) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(resourceName); it != loaded.end()) return it->second.get();
  // Failures are not cached, so a later call with the same name tries again.
  auto json = Resources::Load<JsonAsset>(resourceName);
  if (!json) return nullptr;
  // FromJson takes text, so the resource's parsed JSON is written out and parsed once more.
  auto asset = FromJson(json->json().dump(), std::string(resourceName));
  if (!asset) return nullptr;
  InputActionAsset* raw = asset.get();
  loaded.emplace(std::string(resourceName), std::move(asset));
  return raw;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string name) {
  auto asset = std::make_unique<InputActionAsset>();
  asset->name_ = std::move(name);
  // One handler covers malformed text, missing "maps" or "name" keys and values of the wrong type.
  // The half-built asset is freed on the way out, so a caller gets a whole asset or null.
  try {
    auto json = nlohmann::ordered_json::parse(text);
    for (const auto& m : json.at("maps")) {
      auto map = std::make_unique<InputActionMap>(m.at("name").get<std::string>());
      // The map keeps a raw pointer back to the asset. It stays valid when the unique_ptr is moved
      // to the caller, because the asset itself does not move.
      map->SetAsset(asset.get());
      for (const auto& a : m.value("actions", nlohmann::ordered_json::array())) ReadAction(*map, a);
      asset->maps_.push_back(std::move(map));
    }
  } catch (const nlohmann::json::exception& error) {
    Debug::LogError("Input action asset " + asset->name_ + " is not valid: " + error.what());
    return nullptr;
  }
  return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
  for (const auto& map : maps_)
    if (map->name() == name) return map.get();
  return nullptr;
}

InputActionMap* InputActionAsset::MapAt(int index) const {
  if (index < 0 || index >= static_cast<int>(maps_.size())) return nullptr;
  return maps_[static_cast<size_t>(index)].get();
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
  // The first slash splits the name: "UI/Submit" looks for "Submit" in the map "UI" alone. Without
  // a slash the earliest map holding the action wins, so a name used in several maps needs the
  // long form.
  auto slash = name.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* map = FindActionMap(name.substr(0, slash));
    return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
  }
  for (const auto& map : maps_)
    if (InputAction* action = map->FindAction(name)) return action;
  return nullptr;
}

void InputActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : maps_) map->Disable();
}

// Asks the maps' own switches: an action enabled by itself does not count.
bool InputActionAsset::enabled() const {
  for (const auto& map : maps_)
    if (map->enabled()) return true;
  return false;
}

// Each entry carries the binding's id and also its action and original path, so a binding without
// an id can still be found on loading.
std::string InputActionAsset::SaveBindingOverridesAsJson() const {
  std::vector<BindingOverride> overrides;
  for (const auto& map : maps_)
    for (const auto& action : map->actions())
      for (const auto& binding : action->bindings())
        if (!binding.overridePath.empty())
          overrides.push_back({map->name() + "/" + action->name(), binding.id, binding.path, binding.overridePath});
  return BindingOverrides::Write(overrides);
}

bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view json, bool removeExisting) {
  auto overrides = BindingOverrides::Parse(json);
  if (!overrides) return false;
  // Removal waits until the text has parsed, so a bad text leaves the current overrides alone.
  // Without removal, the entries are laid over the existing ones.
  if (removeExisting) RemoveAllBindingOverrides();
  for (const auto& o : *overrides)
    if (InputBinding* binding = FindBinding(o.action, o.id, o.path)) binding->overridePath = o.overridePath;
  return true;
}

void InputActionAsset::RemoveAllBindingOverrides() {
  for (const auto& map : maps_)
    for (const auto& action : map->actions())
      for (auto& binding : action->bindings()) binding.overridePath.clear();
}

InputBinding* InputActionAsset::FindBinding(const std::string& action, const std::string& id, const std::string& path) {
  for (const auto& map : maps_)
    for (const auto& a : map->actions()) {
      // An empty action matches every action, and a bare "Fire" matches a "Fire" in any map.
      bool sameAction = action.empty() || action == map->name() + "/" + a->name() || action == a->name();
      for (auto& binding : a->bindings()) {
        // An id decides alone, whatever the action and path say. Otherwise the original path is
        // compared, not the effective one, so an override already in place does not hide its
        // binding.
        if (!id.empty() ? binding.id == id : (sameAction && binding.path == path)) return &binding;
      }
    }
  return nullptr;
}

}  // namespace engine::input
