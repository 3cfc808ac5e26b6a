#pragma once

#include <string>

#include "engine/audio/AudioSource.h"

namespace engine {
class GameObject;
}

/// Makes the game's audio sources, each on its own object under the parent's "All Audio Sources".
class LN_CreateAudioSource {
 public:
  static engine::audio::AudioSource* NewAudioSource(engine::GameObject* parent, const std::string& name,
                                                    float minDistance, float maxDistance, float volume,
                                                    engine::audio::AudioClipRef clip, bool loop, bool playNow,
                                                    bool destroyAfterFinished);
};
