#pragma once

#include "engine/render/VolumeComponent.h"

namespace Corvane::Drone::PostFX {

/// Bakes one component of a look's runtime profile: each parameter the look overrides becomes
/// the scene's value (the base) moved by the look's change against the type's default, scaled by
/// the strength k (relative looks), or blended from the base toward the look's own value by k
/// (absolute looks). Without a base the look's own value stands.
class VolumeDeltaBaker {
 public:
  /// A default colour channel below this counts as zero.
  static constexpr float ColorEpsilon = 0.0001f;

  /// `filter` and `target` are required (nothing happens without them); `base` and `defaults`
  /// are of the same type, or null.
  static void Bake(engine::render::VolumeComponent* filter, engine::render::VolumeComponent* base,
                   engine::render::VolumeComponent* defaults, engine::render::VolumeComponent* target, float intensity,
                   bool absolute);
  /// One parameter; the target's override flag is the caller's.
  static void Combine(engine::render::VolumeParameterBase* filter, engine::render::VolumeParameterBase* base,
                      engine::render::VolumeParameterBase* defaults, engine::render::VolumeParameterBase* target,
                      float k, bool absolute);
  /// Reads the base value (and in relative mode the default one) as T; false when it cannot.
  template <class T>
  static bool Pair(engine::render::VolumeParameterBase* base, engine::render::VolumeParameterBase* defaults,
                   bool absolute, T& baseValue, T& defaultValue) {
    baseValue = T{}, defaultValue = T{};
    auto* b = dynamic_cast<engine::render::VolumeParameter<T>*>(base);
    if (!b) return false;
    baseValue = b->value;
    if (absolute) return true;
    auto* d = dynamic_cast<engine::render::VolumeParameter<T>*>(defaults);
    if (!d) return false;
    defaultValue = d->value;
    return true;
  }
  /// The relative colour rule for one channel: a ratio against the default, never below 0; a
  /// channel whose default is zero blends toward the filter's value instead.
  static float Channel(float base, float filter, float defaults, float k);
};

}  // namespace Corvane::Drone::PostFX
