#include "engine/render/Volume.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

std::vector<Volume*>& EnabledList() {
  static std::vector<Volume*> volumes;
  return volumes;
}

const bool registered = OnReset([] { EnabledList().clear(); });

}  // namespace

const std::vector<Volume*>& Volume::Enabled() { return EnabledList(); }

const std::vector<Volume*>& Volume::InBlendOrder() {
  static std::vector<Volume*> volumes;
  volumes = EnabledList();
  // An insertion sort keeps equal priorities in enable order without the temporary buffer a
  // stable sort asks for; there are only a handful of volumes.
  for (size_t i = 1; i < volumes.size(); ++i)
    for (size_t j = i; j > 0 && volumes[j]->priority < volumes[j - 1]->priority; --j) std::swap(volumes[j], volumes[j - 1]);
  return volumes;
}

void Volume::SetInstantiatedProfile(std::shared_ptr<VolumeProfile> instance) {
  if (!instantiated_) stored_ = profile;
  instantiated_ = true;
  profile = std::move(instance);
}

void Volume::DropInstantiatedProfile() {
  if (!instantiated_) return;
  profile = std::move(stored_);
  stored_.reset();
  instantiated_ = false;
}

void Volume::OnEnable() { EnabledList().push_back(this); }

// Also runs before destruction, so the list never holds a destroyed volume.
void Volume::OnDisable() { std::erase(EnabledList(), this); }

}  // namespace engine::render
