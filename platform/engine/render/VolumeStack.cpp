#include "engine/render/VolumeStack.h"

#include <vector>

namespace engine::render {

void VolumeStack::BlendToward(VolumeComponent& value, VolumeComponent& source, float weight) {
  const std::vector<VolumeParameterBase*>& to = value.listedParameters();
  const std::vector<VolumeParameterBase*>& from = source.listedParameters();
  // Both are the same type, so the lists match entry for entry.
  for (size_t i = 0; i < to.size() && i < from.size(); ++i)
    if (from[i]->overrideState) to[i]->BlendToward(*from[i], weight);
}

}  // namespace engine::render
