/*
 * Parses resource text with exceptions turned off, so malformed text gives nothing instead of
 * throwing.
 */
#include "engine/data/JsonAsset.h"

namespace engine {

std::optional<JsonAsset> JsonAsset::FromResourceText(std::string_view text) {
  auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return JsonAsset(std::move(json));
}

}  // namespace engine
