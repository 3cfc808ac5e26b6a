/*
 * Builds copies of the active scene's light probes, shifted along z, so that light sampling finds
 * probes ahead of and behind the baked stretch. CalculateDuplicateCounts turns the shift length
 * into a number of copies each way and stores it in the two public counts. DuplicateProbes reads
 * those counts without working them out itself, so they must be set first; left at 0, it rebuilds
 * the same set. Both take the step from ZOffset, which keeps the copies in line with the floating
 * origin's shifts.
 */
#include "race/DuplicateLightProbesOnStart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/render/LightProbes.h"
#include "race/LN_FixFloatingOrigin.h"

namespace {

// How far the online teleport takes every car back.
constexpr float kTeleportDistance = 8000;

// Whole chunks that fit in the teleport distance, rounded down: 8000 / 2200 = 3.6 gives 3. The
// chunk must be above 0. A tiny chunk is capped at the int32 maximum, since casting a larger
// double is undefined.
int32_t CopiesFor(float chunk) {
  double copies = std::floor(static_cast<double>(kTeleportDistance) / chunk);
  return copies >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(copies);
}

}  // namespace

float DuplicateLightProbesOnStart::ZOffset() {
  LN_FixFloatingOrigin* origin = LN_FixFloatingOrigin::Instance();
  return origin ? origin->zLimit : 2200.0f;
}

void DuplicateLightProbesOnStart::CalculateDuplicateCounts() {
  float chunk = ZOffset();
  // Written as a negation so that NaN is refused along with 0 and negative lengths.
  if (!(chunk > 0)) {
    engine::Debug::LogError("[DuplicateLightProbes] chunkSize is 0 or negative! Cannot calculate duplicates.");
    numberOfDuplicatesFront = numberOfDuplicatesBack = 0;
    return;
  }
  numberOfDuplicatesFront = numberOfDuplicatesBack = CopiesFor(chunk);
  if (logResults)
    engine::Debug::Log(engine::Format(
        "[DuplicateLightProbes] Auto-calculated → Front: {0}, Back: {1} | chunkSize: {2} | "
        "teleportDistance: {3} | backDistance: {4}",
        numberOfDuplicatesFront, numberOfDuplicatesBack, chunk, kTeleportDistance,
        -(chunk * static_cast<float>(numberOfDuplicatesFront))));
}

void DuplicateLightProbesOnStart::DuplicateProbes() {
  auto probes = engine::render::LightProbes::GetInstantiatedLightProbesForScene(engine::SceneManager::GetActiveScene());
  if (!probes) {
    engine::Debug::LogWarning(
        "[DuplicateLightProbes] No LightProbes data found for the active scene. Make sure the scene is baked.");
    return;
  }
  if (probes->positions.empty()) {
    engine::Debug::LogWarning("[DuplicateLightProbes] No probe positions found.");
    return;
  }
  // Fixed before anything is added. Probes that already hold copies count as originals here, so a
  // second run on them would copy the copies.
  const size_t n = probes->positions.size();
  const int32_t front = std::max(numberOfDuplicatesFront, 0), back = std::max(numberOfDuplicatesBack, 0);
  const float offset = ZOffset();
  std::vector<engine::Vector3> positions;
  std::vector<engine::render::SphericalHarmonicsL2> baked;
  // Widened to size_t before adding, so large counts do not overflow int32. With 100 probes and 3
  // copies each way this reserves 700.
  positions.reserve(n * (1 + static_cast<size_t>(front) + static_cast<size_t>(back)));
  baked.reserve(positions.capacity());
  auto append = [&](float dz) {
    for (size_t i = 0; i < n; ++i) {
      positions.push_back(probes->positions[i] + engine::Vector3(0, 0, dz));
      // Keeps both arrays the same length: a position without baked data gets default
      // coefficients.
      baked.push_back(i < probes->bakedProbes.size() ? probes->bakedProbes[i] : engine::render::SphericalHarmonicsL2{});
    }
  };
  append(0);
  for (int32_t j = 1; j <= front; ++j) append(offset * static_cast<float>(j));
  for (int32_t j = 1; j <= back; ++j) append(-offset * static_cast<float>(j));
  // The lambda reads the old arrays through probes, so they are replaced once the last copy is
  // made.
  probes->positions = std::move(positions);
  probes->bakedProbes = std::move(baked);
  // The tetrahedra that interpolation uses were built for the old positions and must be rebuilt.
  engine::render::LightProbes::TetrahedralizeAsync();
  if (logResults)
    engine::Debug::Log(engine::Format("[DuplicateLightProbes] Applied duplicates → Front: {0}, Back: {1}. Total probes now: {2}",
                                      front, back, probes->count()));
}
