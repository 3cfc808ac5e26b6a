/*
 * Splits the stored text by moving a view along it and copying out each line.
 */
#include "engine/data/TextAsset.h"

namespace engine {

std::vector<std::string> TextAsset::lines() const {
  std::vector<std::string> result;
  std::string_view rest = text_;
  // "a\r\n\nb\n" gives "a", "" and "b".
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return result;
}

}  // namespace engine
