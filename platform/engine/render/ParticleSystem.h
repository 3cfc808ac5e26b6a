#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine::render {

/// One live particle.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startSize = 1;
  float remainingLifetime = 1;
  Color startColor = Color::white();
};

/// A particle emitter. Nothing is simulated: it keeps its settings, whether it emits and plays,
/// and the particles put into it.
class ParticleSystem : public Behaviour {
 public:
  /// Particles per second while emitting.
  float rateOverTime = 10;
  float startSize = 1;
  /// Metres per second.
  float startSpeed = 5;
  /// Whether the particles light their surroundings.
  bool lightsEnabled = false;

  bool emissionEnabled() const { return emission_; }
  void SetEmissionEnabled(bool on) { emission_ = on; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Adds particles at the emitter with the start settings.
  void Emit(int count);
  /// Copies the live particles into the buffer (as many as fit); returns how many.
  int GetParticles(std::vector<Particle>& buffer) const;
  /// The first `size` particles of the buffer become the live ones.
  void SetParticles(const std::vector<Particle>& buffer, int size);

 private:
  bool emission_ = true;
  bool playing_ = true;
  std::vector<Particle> particles_;
};

}  // namespace engine::render
