#pragma once

#include <algorithm>
#include <optional>

#include "engine/render/Volume.h"

namespace engine::render {

/// The blend of every enabled volume's profile: the values the pipeline draws with now.
class VolumeStack {
 public:
  /// The current value of effect T: its defaults, then for each enabled volume in blend order
  /// (priority, then the order they were enabled), the overridden parameters of its active T moved toward by the volume's
  /// weight (clamped to 0..1). None when no such volume with a weight above 0 holds an active T.
  template <class T>
  static std::optional<T> Current() {
    // Blended in a kept instance, whose parameter list is made once; the caller gets a copy.
    thread_local T blend;
    bool any = false;
    for (const Volume* volume : Volume::InBlendOrder()) {
      T* source = volume->profile ? volume->profile->TryGet<T>() : nullptr;
      const float weight = std::clamp(volume->weight, 0.0f, 1.0f);
      if (!source || !source->active || !(weight > 0)) continue;
      if (!any) blend = T();
      any = true;
      BlendToward(blend, *source, weight);
    }
    if (!any) return std::nullopt;
    return blend;
  }

 private:
  static void BlendToward(VolumeComponent& value, VolumeComponent& source, float weight);
};

}  // namespace engine::render
