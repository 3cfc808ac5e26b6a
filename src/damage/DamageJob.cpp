#include "damage/DamageJob.h"

#include <algorithm>
#include <cmath>

namespace CarDamage {

void DamageJob::Execute(int index) const {
  const engine::Vector3 v = Verticess[index];
  const engine::Vector3 u = InitialVerticess[index];
  const float k = clampedColMag;

  // A steep fall-off: the strength's own power of the distance.
  float w = k * 0.001f / std::pow((v - localPos).magnitude(), k);
  // Not-a-number (from a broken hit) stops too: such a vertex would never come back.
  if (!(w > 0.001f)) return;
  // Read before writing: a store from every touched vertex would bounce the flag's cache line
  // between the workers.
  if (!meshDamaged[0].load(std::memory_order_relaxed)) meshDamaged[0].store(true, std::memory_order_relaxed);
  // Right under the impact the distance is 0 and w infinite; the cap keeps the push finite.
  w = std::min(w, k * 0.01f);

  const engine::Vector3 g = clampedTranslation * surfaceDot * w * massFactor;
  Verticess[index] = u + engine::Vector3::ClampMagnitude(v + g - u, MaxDistances[index]);

  float c = 4 * g.sqrMagnitude() * scratchesFactor;
  c = std::isnan(c) ? 0.7f : std::clamp(c, 0.0f, 0.7f);
  // Alpha counts the hits that reached the vertex.
  VerticesColor[index] = VerticesColor[index] + engine::Color(c, c, c, 1);
}

}  // namespace CarDamage
