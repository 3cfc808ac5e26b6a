/*
 * Fills, copies out and replaces a plain list of particles; nothing here moves or ages them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine::render {

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = transform()->position();
    p.velocity = transform()->forward() * startSpeed;
    p.startSize = startSize;
    particles_.push_back(p);
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
  // The buffer is never resized, so its size on entry is the limit.
  size_t n = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int size) {
  // A negative size becomes 0 before the cast, which would otherwise turn it into a huge count.
  size_t n = std::min(buffer.size(), static_cast<size_t>(std::max(size, 0)));
  particles_.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace engine::render
