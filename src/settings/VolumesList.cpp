/*
 * Builds one process-wide set of volume profiles from a stored asset on first access and looks
 * them up by name. Each asset entry becomes a shared profile, with its effect names mapped to
 * component types. The result lives in a static slot that the reset hook empties, so the next
 * access builds it again and references from before the reset no longer hold.
 */
#include "settings/VolumesList.h"

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/Resources.h"
#include "engine/render/Bloom.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/Vignette.h"
#include "engine/render/Volume.h"
#include "rendering/SharpenEffectVolumeComponent.h"

namespace {

// The asset as stored: the profiles in order.
struct VolumesAsset {
  std::vector<VolumesList::Entry> profiles;

  template <class V>
  void Fields(V& v) {
    v("profiles", profiles);
  }
};

std::unique_ptr<VolumesList>& Slot() {
  static std::unique_ptr<VolumesList> list;
  return list;
}

const bool registered = engine::OnReset([] { Slot().reset(); });

bool AddEffect(engine::render::VolumeProfile& profile, const std::string& effect) {
  if (effect == "Bloom") profile.Add<engine::render::Bloom>();
  else if (effect == "ChromaticAberration") profile.Add<engine::render::ChromaticAberration>();
  else if (effect == "Vignette") profile.Add<engine::render::Vignette>();
  else if (effect == "Sharpen") profile.Add<SharpenEffectVolumeComponent>();
  else return false;
  return true;
}

}  // namespace

VolumesList& VolumesList::Instance() {
  auto& slot = Slot();
  if (slot) return *slot;
  slot = std::make_unique<VolumesList>();
  auto asset = engine::Resources::Load<VolumesAsset>("Volumes List");
  // The slot is already filled, so a failed load leaves an empty list that later calls return
  // without trying the asset again.
  if (!asset) return *slot;
  for (const Entry& entry : asset->profiles) {
    auto profile = std::make_shared<engine::render::VolumeProfile>();
    for (const std::string& effect : entry.effects)
      if (!AddEffect(*profile, effect))
        engine::Debug::LogWarning("[VolumesList] Unknown effect \"" + effect + "\" in the profile " + entry.name + ".");
    // Both vectors grow together, since Find pairs a name with the profile at the same index.
    slot->profiles.push_back(std::move(profile));
    slot->names.push_back(entry.name);
  }
  return *slot;
}

std::shared_ptr<engine::render::VolumeProfile> VolumesList::Find(std::string_view name) const {
  // Of duplicate names, the first entry wins.
  for (size_t i = 0; i < names.size() && i < profiles.size(); ++i)
    if (names[i] == name) return profiles[i];
  return nullptr;
}
