/*
 * Fades two audio sources with the covered rain, each through its own curve of one smoothed value.
 */
#include "weather/RainSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "weather/RainOcclusion.h"
#include "weather/WeatherManager.h"

namespace Weather {

void RainSounds::Update() {
  float cover = 0;
  if (rainOcclusion) {
    cover = rainOcclusion->Occlusion();
  } else if (!reportedMissingProbe_) {
    // Logs the missing probe once per object, not each frame.
    reportedMissingProbe_ = true;
    engine::Debug::LogError("[Weather] The rain sounds on \"" + name() + "\" have no cover probe; they play uncovered.");
  }
  // Cover lowers the target before smoothing, so passing under a bridge fades the sound instead of
  // cutting it; a full change takes 2 seconds.
  const float target = WeatherManager::Instance()->Rain() * (1 - cover);
  currentRain_ = engine::Mathf::MoveTowards(currentRain_, target, volumeChangeSpeed * engine::Time::deltaTime());
  if (lowAudioSource) lowAudioSource->volume = lowAudioVolume.Evaluate(currentRain_);
  if (highAudioSource) highAudioSource->volume = highAudioVolume.Evaluate(currentRain_);
}

}  // namespace Weather
