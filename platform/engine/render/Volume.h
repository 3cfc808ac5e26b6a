#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// The effects of a volume.
class VolumeProfile {
 public:
  std::string name;
  template <class T>
  T* Add() {
    components.push_back(std::make_unique<T>());
    return static_cast<T*>(components.back().get());
  }
  /// The first component of type T, or null.
  template <class T>
  T* TryGet() const {
    for (const auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  std::vector<std::unique_ptr<VolumeComponent>> components;
};

/// A global post-processing volume; `weight` 0 to 1 blends its profile in.
class Volume : public MonoBehaviour {
 public:
  float weight = 1;
  /// Volumes blend from the lowest priority up, so a higher one wins; equal ones in enable order.
  float priority = 0;
  std::shared_ptr<VolumeProfile> profile = std::make_shared<VolumeProfile>();

  /// The enabled volumes on active objects, in the order they were enabled.
  static const std::vector<Volume*>& Enabled();
  /// The enabled volumes in the order they blend: by priority, then enable order. The list is
  /// kept between calls (the next call rewrites it), so walking it allocates nothing.
  static const std::vector<Volume*>& InBlendOrder();

  /// Blends a run-time profile of its own instead of its stored one, which it keeps for later.
  void SetInstantiatedProfile(std::shared_ptr<VolumeProfile> instance);
  /// Back to the stored profile; nothing when it holds none of its own.
  void DropInstantiatedProfile();
  bool HasInstantiatedProfile() const { return instantiated_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<VolumeProfile> stored_;
  bool instantiated_ = false;
};

}  // namespace engine::render
