#include "damage/GenerateNoise.h"

#include "engine/math/Mathf.h"
#include "engine/math/Noise.h"

namespace CarDamage {

void GenerateNoise::Execute(int index) const {
  // Sampled in the parent's space, so neighbouring body parts share one noise field.
  engine::Vector3 q = LocalToParent.MultiplyPoint3x4(Verticess[index]);
  float n = engine::Mathf::Clamp01((engine::Noise::Simplex(q * tile) + 1) / 2);
  Noise[index] = minDistance + (maxDistance - minDistance) * n;
}

}  // namespace CarDamage
