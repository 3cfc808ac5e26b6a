#pragma once

#include <string>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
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
  /// The same, played through a group of the mix when one is given.
  static engine::audio::AudioSource* NewAudioSource(engine::audio::AudioMixerGroupRef group, engine::GameObject* parent,
                                                    const std::string& name, float minDistance, float maxDistance,
                                                    float volume, engine::audio::AudioClipRef clip, bool loop,
                                                    bool playNow, bool destroyAfterFinished);
  /// Filters on the source's object; none without a source.
  static engine::audio::AudioHighPassFilter* NewHighPassFilter(engine::audio::AudioSource* source, float frequency,
                                                               float level);
  static engine::audio::AudioLowPassFilter* NewLowPassFilter(engine::audio::AudioSource* source, float frequency);
};
