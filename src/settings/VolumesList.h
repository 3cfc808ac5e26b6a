#pragma once

#include <memory>
#include <vector>

namespace engine::render {
class VolumeProfile;
}

/// The post-processing profiles whose effects the quality tier switches ("Volumes List").
/// Profiles are engine objects, so the scenes hand theirs to the one shared list.
class VolumesList {
 public:
  /// The list, created empty on first use and forgotten with the other statics.
  static VolumesList& Instance();

  std::vector<std::shared_ptr<engine::render::VolumeProfile>> profiles;
};
