#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

/// One rebinding: the binding is found by id, else by its action ("Map/Action") and original path.
struct BindingOverride {
  std::string action;
  std::string id;
  std::string path;
  std::string overridePath;
};

/// The input system's override text: a JSON array of
/// {"action": "Map/Action", "id": "...", "path": "...", "overridePath": "..."}.
class BindingOverrides {
 public:
  static std::string Write(const std::vector<BindingOverride>& overrides);
  /// The whole list, or nothing when any part of the text is malformed.
  static std::optional<std::vector<BindingOverride>> Parse(std::string_view text);
};

}  // namespace engine::input
