#pragma once

#include <memory>

#include "engine/render/Volume.h"

/// Run-time volume profiles: made as private copies, and taken down again without touching the
/// profile a volume has stored.
class RuntimeVolumeProfile {
 public:
  /// Drops the target volume's instantiated profile (it blends its stored one again), then
  /// releases every component of the referenced profile and clears the reference.
  static void Destroy(std::shared_ptr<engine::render::VolumeProfile>& reference, engine::render::Volume* target);
  /// A deep copy of a profile: every component copied with its values and override flags (types
  /// the registry does not know are left out).
  static std::shared_ptr<engine::render::VolumeProfile> Copy(const engine::render::VolumeProfile& profile);
  /// The volume's own instance of its profile, made as a copy on first use, as reading a
  /// volume's profile does in the engine.
  static std::shared_ptr<engine::render::VolumeProfile> Instance(engine::render::Volume& volume);
};
