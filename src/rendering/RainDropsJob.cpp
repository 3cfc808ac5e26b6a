/*
 * Simulates a fixed pool of lens drops and turns the live ones into draw matrices. SpawnRainDrop
 * fills a free slot, Execute ages and moves one slot and writes its matrix and flag, and
 * PackRainDrops gathers the flagged matrices for drawing. Execute writes only to its own index,
 * which lets slots run in parallel; spawning and packing have to wait until the job is complete.
 */
#include "rendering/RainDropsJob.h"

#include <cmath>

#include "engine/jobs/JobsUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

using engine::Mathf;
using engine::Matrix4x4;
using engine::Vector2;

void RainDropsJob::Execute(int index) const {
  RainDrop& drop = drops[index];
  if (!drop.active) {
    flags[index] = 0;
    return;
  }
  const float remaining = drop.lifetime - dt;
  if (remaining <= 0) {
    drop.lifetime = remaining;
    drop.active = false;
    flags[index] = 0;
    return;
  }

  Vector2 position = drop.position;
  Vector2 velocity = gravity - cameraVelocityXY * velocityForce;
  // Driving forward pushes the drops out from the centre of the view.
  const Vector2 q{position.x * aspect, position.y};
  const float r = q.magnitude();
  // Skips the exact centre, where q / r would divide by zero, and does nothing when reversing.
  if (r > 0.0001f && cameraVelocity.z > 0) velocity += q / r * cameraVelocity.z * centerVelocity;
  // A wobble that depends on where the drop is, not on time.
  const float wx = Mathf::PerlinNoise(5 * position.x * aspect, 5 * position.y);
  // Swapped axes and an offset of 10 keep the two wobble components from being the same noise.
  const float wy = Mathf::PerlinNoise(5 * position.y, 5 * position.x * aspect + 10);
  velocity += (Vector2{wx, wy} - Vector2{0.5f, 0.5f}) * 0.3f;

  // Velocity is in units of view height, so x is divided by the aspect to move equally far on
  // screen.
  position.x += velocity.x / aspect * drop.speedMultiplier * dt;
  position.y += velocity.y * drop.speedMultiplier * dt;
  if (std::fabs(position.x) > killBorder || std::fabs(position.y) > killBorder) {
    drop.position = position;
    drop.lifetime = remaining;
    drop.active = false;
    flags[index] = 0;
    return;
  }

  float life = remaining / dropLifetime;
  life = std::isnan(life) ? 0 : Mathf::Clamp01(life);
  // Smoothstep shrinks the drop as it ages: half its life left gives half size, a quarter gives
  // about 0.16. A lifetime above dropLifetime is clamped, so such a drop starts at full size.
  const float visibleSize = drop.size * life * life * (3 - 2 * life);
  const float speed = velocity.magnitude();
  const Vector2 direction = speed > 0.0001f ? velocity / speed : Vector2{0, 1};
  const float angle = std::atan2(direction.y, direction.x);
  const float stretch = speed * smearStretch + 1;

  // translation * scale(1 / aspect, 1, 1) * rotation about z * scale(along, across, 1), written out.
  const float c = std::cos(angle), s = std::sin(angle);
  // Stretching one axis and squeezing the other keeps the area: size 0.1 at stretch 2 becomes 0.2
  // by 0.05.
  const float along = visibleSize * stretch, across = visibleSize / stretch;
  Matrix4x4 m = Matrix4x4::identity();
  m(0, 0) = c * along / aspect;
  m(1, 0) = s * along;
  m(0, 1) = -s * across / aspect;
  m(1, 1) = c * across;
  // Moves the centre from the -1 to 1 range to 0 to 1.
  m(0, 3) = position.x * 0.5f + 0.5f;
  m(1, 3) = position.y * 0.5f + 0.5f;
  matrices[index] = m;
  // Dead slots keep an old matrix, so only this flag tells whether it counts.
  flags[index] = 1;
  drop.position = position;
  drop.lifetime = remaining;
}

engine::jobs::JobHandle RainDropsJob::Schedule() const {
  engine::jobs::JobHandle handle =
      engine::jobs::JobsUtility::ScheduleParallelFor(*this, drops.Length(), BatchSize);
  engine::jobs::JobHandle::ScheduleBatchedJobs();
  return handle;
}

float RainDropSpawnChance(const engine::Vector3& rainDirection, const engine::Vector3& cameraForward) {
  // For unit vectors, looking straight into the rain gives 1, sideways 0.575, and along with it 0.
  return Mathf::Clamp01((engine::Vector3::Dot(rainDirection, cameraForward) + 1) * -0.5f * 1.35f + 1.25f);
}

bool SpawnRainDrop(std::span<RainDrop> drops, float chance, const RainDropSpawnSettings& settings) {
  if (chance <= 0.01f) return false;
  for (RainDrop& drop : drops) {
    if (drop.active) continue;
    // Each free slot rolls until one succeeds, so two free slots at chance 0.5 spawn with
    // probability 0.75.
    if (engine::Random::value() >= chance) continue;
    const float x = engine::Random::Range(-1.2f, 1.2f);
    const float y = engine::Random::Range(-1.2f, 1.2f);
    const float minSize = settings.minMaxSize.x, maxSize = settings.minMaxSize.y;
    const float size = engine::Random::Range(minSize, maxSize);
    const float s0 = engine::Random::Range(settings.minMaxSpeedMultiplier.x, settings.minMaxSpeedMultiplier.y);
    const float lifetimeFactor = engine::Random::Range(0.8f, 1.2f);
    // One size for every drop when the range is a single value: no 0/0.
    const float t = maxSize != minSize ? Mathf::Clamp01((size - minSize) / (maxSize - minSize)) : 0.0f;
    drop.position = {x, y};
    drop.size = size;
    // The largest drops move at half the smallest multiplier.
    drop.speedMultiplier = s0 + (0.5f * settings.minMaxSpeedMultiplier.x - s0) * t;
    drop.lifetime = settings.dropLifetime * lifetimeFactor;
    drop.active = true;
    return true;
  }
  return false;
}

int PackRainDrops(std::span<const int> flags, std::span<const Matrix4x4> matrices, std::span<Matrix4x4> packed) {
  int count = 0;
  const size_t slots = std::min(flags.size(), matrices.size());
  // Stops when packed is full; entries past the returned count are left untouched.
  for (size_t i = 0; i < slots && static_cast<size_t>(count) < packed.size(); ++i)
    if (flags[i] == 1) packed[static_cast<size_t>(count++)] = matrices[i];
  return count;
}
