/*
 * Tracks playback by bookkeeping alone: Play restarts the position and Update advances it by game
 * time times pitch. A non-looping source ends at the clip's length, so 3 seconds at pitch 1.5 last
 * 2.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

namespace engine::audio {

void AudioSource::Play() {
  playing_ = true;
  time_ = 0;
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip && !playing_) Play();
}

void AudioSource::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime() * pitch;
  if (!loop && (!clip || time_ >= clip->length)) playing_ = false;
}

}  // namespace engine::audio
