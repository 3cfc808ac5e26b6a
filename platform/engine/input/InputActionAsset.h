#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace engine::input {

/// A set of action maps, read from a JSON resource:
/// {"maps": [{"name": "...", "actions": [{"name": "...", "type": "Value|Button|PassThrough",
///   "control": "Axis|Vector2|Button", "bindings": [{"id": "...", "path": "<Keyboard>/w"},
///   {"composite": "1DAxis", "parts": [{"id": "...", "name": "negative", "path": "..."}, ...]}]}]}]}
class InputActionAsset {
 public:
  /// The asset of the resource, loaded once and shared until a reset; null when missing or unreadable.
  static InputActionAsset* Load(std::string_view resourceName);
  /// An asset from its JSON text, or null (logged) when the text is not one.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string name = "");

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  /// The map by name, or null: never throws.
  InputActionMap* FindActionMap(std::string_view name) const;
  /// The map at the index, or null.
  InputActionMap* MapAt(int index) const;
  /// "Map/Action", or an action name searched in every map; null when missing.
  InputAction* FindAction(std::string_view name) const;

  void Enable();
  void Disable();
  /// True while any of its maps is switched on.
  bool enabled() const;

  /// Every overridden binding as the override text.
  std::string SaveBindingOverridesAsJson() const;
  /// Applies an override text, after removing the current overrides. A malformed text changes
  /// nothing and answers false; entries naming no binding of this asset are skipped.
  bool LoadBindingOverridesFromJson(std::string_view json, bool removeExisting = true);
  void RemoveAllBindingOverrides();

 private:
  InputBinding* FindBinding(const std::string& action, const std::string& id, const std::string& path);

  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine::input
