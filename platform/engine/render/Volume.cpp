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

std::vector<Volume*> Volume::InBlendOrder() {
  std::vector<Volume*> volumes = EnabledList();
  std::stable_sort(volumes.begin(), volumes.end(), [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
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
