// The package's two scene cameras, each found in the scene or made on first access.
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleCinematicCamera.h"
#include "engine/vehicle/VehicleFixedCamera.h"

namespace engine::vehicle {
namespace {

// Each camera type gets its own cached reference and its own reset hook, because statics in a
// template are separate per instantiation. The hook is registered once, on the first call. An
// existing camera is preferred; a new object is made only when the search finds none.
template <class T>
T* FindOrCreate(const char* name) {
  static Ref<T> current;
  static const bool registered = OnReset([] { current.reset(); });
  (void)registered;
  if (!current) current = Ref<T>(FindObjectOfType<T>(true));
  if (!current) current = Ref<T>(GameObject::Create(name)->AddComponent<T>());
  return current.get();
}

}  // namespace

VehicleFixedCamera* VehicleFixedCamera::Instance() { return FindOrCreate<VehicleFixedCamera>("VehicleFixedCamera"); }

VehicleCinematicCamera* VehicleCinematicCamera::Instance() {
  return FindOrCreate<VehicleCinematicCamera>("VehicleCinematicCamera");
}

void VehicleCinematicCamera::Awake() {
  // A pivot that is already assigned is kept; otherwise a child named "Pivot" is used, and one is
  // made if it is absent.
  if (pivot) return;
  Transform* found = transform()->Find("Pivot");
  if (!found) {
    found = GameObject::Create("Pivot")->transform();
    found->SetParent(transform(), false);
  }
  pivot = Ref<Transform>(found);
}

}  // namespace engine::vehicle
