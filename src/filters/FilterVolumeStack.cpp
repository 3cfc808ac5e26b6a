/*
 * Blends volume components lazily and caches one instance per type. Get evaluates a type on first
 * request and returns the cached result until Update marks it stale; changes to volumes in between
 * go unseen.
 */
#include "filters/FilterVolumeStack.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeComponentTypes.h"
#include "filters/DroneFilterTypes.h"

using namespace engine::render;

FilterVolumeStack::FilterVolumeStack(int layerMask) : layerMask_(layerMask) { RegisterDroneFilterTypes(); }

int FilterVolumeStack::LayerMaskOf(const Camera& camera) {
  const auto* data = camera.gameObject()->GetComponent<PipelineCameraData>();
  return data ? data->volumeLayerMask : 1;
}

VolumeComponent* FilterVolumeStack::Get(std::type_index type) {
  auto it = components_.find(type);
  if (it != components_.end() && it->second.current) return it->second.value.get();
  const VolumeComponentTypes::Type* known = VolumeComponentTypes::Find(type);
  if (!known) return nullptr;
  // A stale instance is reset in place, so pointers from earlier Get calls stay valid but see the
  // new values.
  if (it == components_.end()) it = components_.emplace(type, Blend{known->create(), false}).first;
  else known->reset(*it->second.value);
  VolumeComponent& value = *it->second.value;
  it->second.current = true;
  const std::vector<VolumeParameterBase*>& to = value.listedParameters();
  for (const Volume* volume : Volume::InBlendOrder()) {
    const int layer = volume->gameObject()->layer();
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined. Mask 5 admits layers 0 and 2.
    if (layer < 0 || layer > 31 || (layerMask_ & (1 << layer)) == 0) continue;
    const float weight = std::clamp(volume->weight, 0.0f, 1.0f);
    // Written as a negation so that a NaN weight is skipped too.
    if (!(weight > 0) || !volume->profile) continue;
    for (const auto& held : volume->profile->components) {
      VolumeComponent& source = *held;
      if (!source.active || std::type_index(typeid(source)) != type) continue;
      const std::vector<VolumeParameterBase*>& from = source.listedParameters();
      // Parameters pair up by position, which holds because both components have the same type.
      for (size_t i = 0; i < to.size() && i < from.size(); ++i)
        if (from[i]->overrideState) to[i]->BlendToward(*from[i], weight);
      // Only the first active component of the type in a profile counts.
      break;
    }
  }
  return &value;
}

void FilterVolumeStack::Update(int layerMask) {
  layerMask_ = layerMask;
  for (auto& [type, blend] : components_) blend.current = false;
}
