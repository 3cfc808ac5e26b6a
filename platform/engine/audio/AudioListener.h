#pragma once

namespace engine::audio {

/// The engine's global audio volume (0..1) that every source is scaled by.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine::audio
