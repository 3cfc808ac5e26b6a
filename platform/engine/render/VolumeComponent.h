#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace engine::render {

/// What the volume stack needs of a parameter, whatever its type.
class VolumeParameterBase {
 public:
  virtual ~VolumeParameterBase() = default;
  bool overrideState = false;
  /// Moves this value toward `to` (a parameter of the same type) by `t` in 0..1.
  virtual void BlendToward(const VolumeParameterBase& to, float t) = 0;

 protected:
  VolumeParameterBase() = default;
  explicit VolumeParameterBase(bool overridden) : overrideState(overridden) {}
  VolumeParameterBase(const VolumeParameterBase&) = default;
  VolumeParameterBase& operator=(const VolumeParameterBase&) = default;
};

/// A parameter of a volume component: its value counts only while overridden.
template <class T>
class VolumeParameter : public VolumeParameterBase {
 public:
  T value{};
  VolumeParameter() = default;
  VolumeParameter(T v, bool overridden = false) : VolumeParameterBase(overridden), value(v) {}
  void Override(T v) {
    value = v;
    overrideState = true;
  }
  /// Numbers blend linearly; anything else switches as soon as the weight is above 0.
  void BlendToward(const VolumeParameterBase& to, float t) override {
    const T& target = static_cast<const VolumeParameter<T>&>(to).value;
    if constexpr (std::is_floating_point_v<T>)
      value = value + (target - value) * t;
    else if (t > 0)
      value = target;
  }
};

/// A post-processing effect's settings inside a profile; `active` mutes it as a whole.
class VolumeComponent {
 public:
  virtual ~VolumeComponent() = default;
  bool active = true;
  /// The name the effect is listed under.
  virtual std::string displayName() const = 0;
  /// The parameters in declaration order. The volume stack blends only these, so a component
  /// read through the stack lists every parameter it has.
  virtual std::vector<VolumeParameterBase*> parameters() { return {}; }
  /// `parameters()`, listed once and kept: the entries point into this object, so blending
  /// every frame asks for no new list.
  const std::vector<VolumeParameterBase*>& listedParameters() {
    if (!listed_.done) {
      listed_.entries = parameters();
      listed_.done = true;
    }
    return listed_.entries;
  }

 private:
  // A copy lists its own members, never the original's.
  struct Listed {
    std::vector<VolumeParameterBase*> entries;
    bool done = false;
    Listed() = default;
    Listed(const Listed&) {}
    Listed& operator=(const Listed&) { return *this; }
  };
  Listed listed_;
};

}  // namespace engine::render
