#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {
class VolumeProfile;
}

/// The post-processing profiles whose effects the quality tier switches ("Volumes List"). The
/// asset names each profile and its effects; the scenes' volumes share these profiles.
class VolumesList {
 public:
  /// One profile of the asset: its name and the effects it carries ("Bloom",
  /// "ChromaticAberration", "Vignette").
  struct Entry {
    std::string name;
    std::vector<std::string> effects;

    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("effects", effects);
    }
  };

  /// The list, made from the "Volumes List" asset on first use (empty without it) and
  /// forgotten with the other statics.
  static VolumesList& Instance();

  /// The profile of that name; null when the list has none.
  std::shared_ptr<engine::render::VolumeProfile> Find(std::string_view name) const;

  std::vector<std::shared_ptr<engine::render::VolumeProfile>> profiles;
  /// The asset's name of each profile, in the same order.
  std::vector<std::string> names;
};
