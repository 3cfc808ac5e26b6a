/*
 * Holds one process-wide volume that starts at 1. The first access also registers the hook that
 * restores it on reset.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Reset.h"

namespace engine::audio {
namespace {

float& Volume() {
  static float volume = 1;
  static const bool registered = OnReset([] { volume = 1; });
  (void)registered;
  return volume;
}

}  // namespace

float AudioListener::volume() { return Volume(); }
void AudioListener::SetVolume(float volume) { Volume() = volume; }

}  // namespace engine::audio
