#include "account/PlateVariant.h"

#include "engine/core/Format.h"

void PlateVariant::Change(const PlateHolder& holder) {
  const std::vector<std::string> texts = PartTexts(holder.t, parts.size(), enableMono, disableSplit, spacing);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (parts[i]) parts[i]->SetText(texts[i]);
  }
}

std::vector<std::string> PlateVariant::PartTexts(std::string_view text, std::size_t partCount, bool enableMono,
                                                 bool disableSplit, std::span<const float> spacing) {
  std::vector<std::string> texts;
  if (partCount == 0) return texts;
  if (disableSplit) {
    texts.emplace_back(text);
    return texts;
  }
  // Split at every single space, empty groups kept, so group i always lands on part i.
  std::vector<std::string_view> groups;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(' ', start);
    groups.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  texts.reserve(partCount);
  for (std::size_t i = 0; i < partCount; ++i) {
    std::string group(i < groups.size() ? groups[i] : std::string_view{});
    if (!enableMono) {
      texts.push_back(std::move(group));
      continue;
    }
    const float advance = i < spacing.size() ? spacing[i] : spacing.empty() ? 0.0f : spacing[0];
    texts.push_back("<mspace=" + engine::ToInvariantString(advance) + ">" + group);
  }
  return texts;
}
