#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/MonoBehaviour.h"

namespace engine::audio {

/// A sound emitter. Nothing is heard: the source records its settings and whether it plays, and
/// a clip that does not loop stops after its length of game time.
class AudioSource : public MonoBehaviour {
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  float minDistance = 1;
  float maxDistance = 500;
  float dopplerLevel = 1;
  /// 0 plain stereo, 1 fully positioned in 3D.
  float spatialBlend = 0;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  AudioMixerGroupRef outputAudioMixerGroup;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  /// How often Play was called: each call is one start heard.
  int playCount() const { return playCount_; }
  /// Seconds since the last Play.
  float time() const { return time_; }

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  int playCount_ = 0;
  float time_ = 0;
};

}  // namespace engine::audio
