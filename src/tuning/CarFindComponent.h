#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

/// Finds components of the car that a scene object belongs to.
class CarFindComponent {
 public:
  /// The car's first enabled component of the kind, on its root or its active children.
  template <class T>
  static T* FindCarComponent(const engine::GameObject& object) {
    auto found = FindCarComponents<T>(object);
    return found && !found->empty() ? found->front() : nullptr;
  }

  /// Every enabled component of the kind under the car, in hierarchy order; nothing (not an
  /// empty list) when the object belongs to no car.
  template <class T>
  static std::optional<std::vector<T*>> FindCarComponents(const engine::GameObject& object) {
    auto* car = object.GetComponentInParent<engine::vehicle::VehicleController>(true);
    if (!car) return std::nullopt;
    std::vector<T*> found;
    for (T* component : car->template GetComponentsInChildren<T>()) {
      if constexpr (std::is_base_of_v<engine::Behaviour, T>) {
        if (!component->enabled()) continue;
      }
      found.push_back(component);
    }
    return found;
  }
};
