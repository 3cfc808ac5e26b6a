#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "account/PlateHolder.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// Writes a plate's text onto the text parts of a plate template, one space-separated group per
/// part, each group optionally in monospace.
class PlateVariant : public engine::MonoBehaviour {
 public:
  /// One text part per group on the plate, in order.
  std::vector<engine::Ref<engine::Text>> parts;
  /// Prefix each group with a monospace tag.
  bool enableMono = true;
  /// Show the whole text in the first part, without a tag.
  bool disableSplit = false;
  /// Monospace advance per part; a part past the end of the list uses the first value.
  std::vector<float> spacing{0.0f};

  /// Shows the holder's text on the parts. A template without parts shows nothing; a part that
  /// is gone is skipped.
  void Change(const PlateHolder& holder);

  /// The texts for the first parts in order (pure rule): with disableSplit only the first part's,
  /// else one per part: the group of the same index (empty when there are fewer groups), tagged
  /// "<mspace=N>" when enableMono. Without spacing values the advance is 0.
  static std::vector<std::string> PartTexts(std::string_view text, std::size_t partCount, bool enableMono,
                                            bool disableSplit, std::span<const float> spacing);
  /// The same into `texts`, reusing its strings: a recycled traffic car re-plates without allocating.
  static void PartTexts(std::vector<std::string>& texts, std::string_view text, std::size_t partCount,
                        bool enableMono, bool disableSplit, std::span<const float> spacing);

 private:
  std::vector<std::string> texts_;
};
