#pragma once

#include "engine/core/Behaviour.h"

namespace engine::render {

/// A particle emitter: whether its emission is on and whether it plays.
class ParticleSystem : public Behaviour {
 public:
  bool emissionEnabled() const { return emission_; }
  void SetEmissionEnabled(bool on) { emission_ = on; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

 private:
  bool emission_ = true;
  bool playing_ = true;
};

}  // namespace engine::render
