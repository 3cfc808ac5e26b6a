#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "engine/render/VolumeComponent.h"

namespace engine::render {
class Camera;
}

/// The blended state of the enabled volumes as one camera sees them, one component type at a
/// time: the type's defaults, then every volume on a layer in the mask, in blend order, moves the
/// parameters it overrides toward its own by its weight. A type is evaluated when first asked
/// for; Update evaluates again. The looks' types are always known to it.
class FilterVolumeStack {
 public:
  /// `layerMask`: one bit per layer whose volumes count.
  explicit FilterVolumeStack(int layerMask = 1);
  /// The camera's volume layer mask: its pipeline data's, else the first layer only.
  static int LayerMaskOf(const engine::render::Camera& camera);

  /// The blended component of that type; null for a type the registry does not know.
  engine::render::VolumeComponent* Get(std::type_index type);
  template <class T>
  T* Get() {
    return static_cast<T*>(Get(std::type_index(typeid(T))));
  }
  /// Forgets every evaluated type, so the next Get reads the volumes as they are then.
  void Update(int layerMask);
  int layerMask() const { return layerMask_; }

 private:
  // Kept across Update, so a camera's frame blends into the same instances.
  struct Blend {
    std::unique_ptr<engine::render::VolumeComponent> value;
    bool current = false;
  };
  int layerMask_;
  std::map<std::type_index, Blend> components_;
};
