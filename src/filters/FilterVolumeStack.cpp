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
  if (auto it = components_.find(type); it != components_.end()) return it->second.get();
  const VolumeComponentTypes::Type* known = VolumeComponentTypes::Find(type);
  if (!known) return nullptr;
  std::unique_ptr<VolumeComponent> value = known->create();
  std::vector<VolumeParameterBase*> to = value->parameters();
  for (const Volume* volume : Volume::InBlendOrder()) {
    const int layer = volume->gameObject()->layer();
    if (layer < 0 || layer > 31 || (layerMask_ & (1 << layer)) == 0) continue;
    const float weight = std::clamp(volume->weight, 0.0f, 1.0f);
    if (!(weight > 0) || !volume->profile) continue;
    for (const auto& held : volume->profile->components) {
      VolumeComponent& source = *held;
      if (!source.active || std::type_index(typeid(source)) != type) continue;
      std::vector<VolumeParameterBase*> from = source.parameters();
      for (size_t i = 0; i < to.size() && i < from.size(); ++i)
        if (from[i]->overrideState) to[i]->BlendToward(*from[i], weight);
      break;
    }
  }
  return (components_[type] = std::move(value)).get();
}

void FilterVolumeStack::Update(int layerMask) {
  layerMask_ = layerMask;
  components_.clear();
}
