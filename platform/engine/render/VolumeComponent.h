#pragma once

#include <string>

namespace engine::render {

/// A parameter of a volume component: its value counts only while overridden.
template <class T>
struct VolumeParameter {
  T value{};
  bool overrideState = false;
  VolumeParameter() = default;
  VolumeParameter(T v, bool overridden = false) : value(v), overrideState(overridden) {}
  void Override(T v) {
    value = v;
    overrideState = true;
  }
};

/// A post-processing effect's settings inside a profile; `active` mutes it as a whole.
class VolumeComponent {
 public:
  virtual ~VolumeComponent() = default;
  bool active = true;
  /// The name the effect is listed under.
  virtual std::string displayName() const = 0;
};

}  // namespace engine::render
