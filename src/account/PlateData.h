#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

/// The plate templates by plate type, read from the resource "Plate Data": `plateNames[i]` is the
/// type whose template is `plateVariants[i]`. Which types are listed is asset data; a Chinese plate
/// is offered only where its type is listed.
class PlateData {
 public:
  static constexpr std::string_view ResourceName = "Plate Data";

  /// How the asset describes one template: its name, one text part per group (the names of
  /// the part objects, in order) and the PlateVariant settings.
  struct Template {
    std::string name;
    std::vector<std::string> parts;
    bool enableMono = true;
    bool disableSplit = false;
    std::vector<float> spacing{0.0f};

    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("parts", parts);
      v("enableMono", enableMono);
      v("disableSplit", disableSplit);
      v("spacing", spacing);
    }
  };

  /// Plate type identifiers, one per template.
  std::vector<std::string> plateNames;
  /// Plate templates, parallel to plateNames; each root carries a PlateVariant with its parts.
  std::vector<engine::PrefabRef> plateVariants;

  /// The asset, loaded on first use and kept; null (and an error logged once) while it is missing
  /// or unreadable.
  static std::shared_ptr<const PlateData> Instance();

  /// Index of the first template of the type; 0 for an unlisted type (the first template stands in).
  int GetIndex(std::string_view plateType) const;
  /// Whether the type is listed.
  bool Contains(std::string_view plateType) const;

  /// The asset from its JSON text ({"plateNames": [...], "plateVariants": [Template...]}); none
  /// when the text is not such an object.
  static std::optional<PlateData> FromResourceText(std::string_view text);
  /// A template object: a root named after the template with a PlateVariant, and one child with a
  /// text label per part.
  static engine::PrefabRef MakeTemplate(const Template& description);
};
