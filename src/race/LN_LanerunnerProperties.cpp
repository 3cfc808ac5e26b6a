/*
 * Fetches the shared properties asset by its resource name and turns its clips into shared
 * references, each owning a copy of the clip.
 */
#include "race/LN_LanerunnerProperties.h"

#include "engine/data/Resources.h"

std::shared_ptr<const LN_LanerunnerProperties> LN_LanerunnerProperties::Instance() {
  return engine::Resources::Load<LN_LanerunnerProperties>("LN_LanerunnerProperties");
}

engine::audio::AudioClipRef LN_LanerunnerProperties::Clip(const engine::audio::AudioClip& clip) {
  if (clip.name.empty()) return nullptr;
  return std::make_shared<const engine::audio::AudioClip>(clip);
}
