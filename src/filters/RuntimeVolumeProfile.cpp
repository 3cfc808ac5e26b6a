/*
 * Gives a volume its own editable profile and takes it away again. Instance clones the present
 * profile through Copy on first use and returns that same instance until it is dropped.
 */
#include "filters/RuntimeVolumeProfile.h"

#include "engine/render/VolumeComponentTypes.h"
#include "filters/DroneFilterTypes.h"

using namespace engine::render;

void RuntimeVolumeProfile::Destroy(std::shared_ptr<VolumeProfile>& reference, Volume* target) {
  if (target && target->HasInstantiatedProfile()) target->DropInstantiatedProfile();
  if (!reference) return;
  // Empties the profile for every other holder of the shared pointer as well.
  reference->components.clear();
  reference.reset();
}

std::shared_ptr<VolumeProfile> RuntimeVolumeProfile::Copy(const VolumeProfile& profile) {
  RegisterDroneFilterTypes();
  auto copy = std::make_shared<VolumeProfile>();
  for (const auto& component : profile.components) {
    const VolumeComponentTypes::Type* type = VolumeComponentTypes::Of(*component);
    // Components of unregistered types are left out, so a copy can be shorter than its source.
    if (!type) continue;
    copy->components.push_back(type->clone(*component));
  }
  return copy;
}

std::shared_ptr<VolumeProfile> RuntimeVolumeProfile::Instance(Volume& volume) {
  if (volume.HasInstantiatedProfile()) return volume.profile;
  auto instance = volume.profile ? Copy(*volume.profile) : std::make_shared<VolumeProfile>();
  volume.SetInstantiatedProfile(instance);
  return instance;
}
