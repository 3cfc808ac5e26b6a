#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LocalizedPhrase.h"

/// The table of maps (resource "Map List"): scene name, race mode, picture and shown name.
class MapList {
 public:
  struct Map {
    /// The map's scene name: the key everywhere (selected scene, room property, task binding).
    std::string referenceName;
    /// Race mode as numbered by the race controller.
    int mode = 0;
    /// Name of the map's picture.
    std::string sprite;
    /// Localisation table and key of the shown name.
    std::string visualNameTable = "Texts";
    std::string visualNameKey;

    engine::LocalizedPhrase visualName() const { return {visualNameTable, visualNameKey}; }

    template <class V>
    void Fields(V& v) {
      v("referenceName", referenceName);
      v("mode", mode);
      v("sprite", sprite);
      v("visualNameTable", visualNameTable);
      v("visualNameKey", visualNameKey);
    }
  };

  std::vector<Map> maps;

  template <class V>
  void Fields(V& v) {
    v("maps", maps);
  }

  /// The cached table; null without the asset.
  static std::shared_ptr<const MapList> Instance();
  /// The last entry named so (exact match); none when no entry is.
  std::optional<Map> GetByName(std::string_view name) const;
};
