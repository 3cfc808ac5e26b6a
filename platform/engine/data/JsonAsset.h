#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

/// A JSON resource (assets/<name>.json) as parsed JSON, loaded through Resources::Load<JsonAsset>.
class JsonAsset {
 public:
  explicit JsonAsset(nlohmann::ordered_json json) : json_(std::move(json)) {}
  /// The parsed text; nothing when it is not JSON.
  static std::optional<JsonAsset> FromResourceText(std::string_view text);

  const nlohmann::ordered_json& json() const { return json_; }

 private:
  nlohmann::ordered_json json_;
};

}  // namespace engine
