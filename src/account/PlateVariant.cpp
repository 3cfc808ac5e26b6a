/*
 * Splits a plate's text at its spaces and shows each group on the text part of the same index.
 * Change has the static PartTexts fill a buffer kept between calls, then copies that buffer onto
 * the parts.
 */
#include "account/PlateVariant.h"

#include "engine/core/Format.h"

namespace {

// Group `index` of the text split at every single space, empty groups kept, so group i always
// lands on part i; empty past the last group.
std::string_view Group(std::string_view text, std::size_t index) {
  // In "A  B", with two spaces, group 1 is empty and group 2 is "B".
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  // For the last group find returns npos; the length is then larger than the rest and substr stops
  // at the end.
  return text.substr(start, text.find(' ', start) - start);
}

}  // namespace

void PlateVariant::Change(const PlateHolder& holder) {
  PartTexts(texts_, holder.t, parts.size(), enableMono, disableSplit, spacing);
  // texts_ is never longer than parts, so the index fits both. With disableSplit it has one entry
  // and the later parts keep their old text.
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (parts[i]) parts[i]->SetText(texts_[i]);
  }
}

std::vector<std::string> PlateVariant::PartTexts(std::string_view text, std::size_t partCount, bool enableMono,
                                                 bool disableSplit, std::span<const float> spacing) {
  std::vector<std::string> texts;
  PartTexts(texts, text, partCount, enableMono, disableSplit, spacing);
  return texts;
}

void PlateVariant::PartTexts(std::vector<std::string>& texts, std::string_view text, std::size_t partCount,
                             bool enableMono, bool disableSplit, std::span<const float> spacing) {
  if (partCount == 0) {
    texts.clear();
    return;
  }
  if (disableSplit) {
    texts.resize(1);
    texts[0].assign(text);
    return;
  }
  texts.resize(partCount);
  for (std::size_t i = 0; i < partCount; ++i) {
    std::string& out = texts[i];
    out.clear();
    if (enableMono) {
      // With spacing {0.5, 0.7}, part 1 gets 0.7 and part 2 falls back to 0.5.
      const float advance = i < spacing.size() ? spacing[i] : spacing.empty() ? 0.0f : spacing[0];
      out.append("<mspace=").append(engine::ToInvariantString(advance)).append(">");
    }
    out.append(Group(text, i));
  }
}
