#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

constexpr float kSleepEnergy = 0.005f;  // kinetic energy per kg, m^2/s^2, as the engine's default threshold
constexpr float kSleepDelay = 0.4f;     // seconds below it before a body may sleep

}  // namespace

int PhysicsWorld::Island(int i) {
  while (islands_[static_cast<size_t>(i)] != i) {
    int up = islands_[static_cast<size_t>(islands_[static_cast<size_t>(i)])];
    islands_[static_cast<size_t>(i)] = up;
    i = up;
  }
  return i;
}

void PhysicsWorld::UpdateSleep(float dt) {
  // Bodies touching each other sleep together or not at all, so nothing is left hanging on a sleeper.
  islands_.resize(bodies_.size());
  islandAwake_.assign(bodies_.size(), 0);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    islands_[i] = static_cast<int>(i);
    bodies_[i]->island_ = static_cast<int>(i);
  }
  for (const Pair& p : pairs_)
    if (!p.trigger && Dynamic(p.A) && Dynamic(p.B)) {
      int x = Island(p.A->island_), y = Island(p.B->island_);
      if (x != y) islands_[static_cast<size_t>(x)] = y;
    }
  for (Rigidbody* b : bodies_) {
    if (!Dynamic(b) || b->asleep_ || !b->activeInStep_) continue;
    Vector3 ax[3];
    RotationAxes(b->rotation_, ax);
    float wx = Vector3::Dot(b->angularVelocity_, ax[0]), wy = Vector3::Dot(b->angularVelocity_, ax[1]),
          wz = Vector3::Dot(b->angularVelocity_, ax[2]);
    const Vector3& I = b->inertiaTensor_;
    float energy = 0.5f * b->velocity_.sqrMagnitude() + 0.5f * (I.x * wx * wx + I.y * wy * wy + I.z * wz * wz) / b->mass_;
    b->stillTime_ = energy < kSleepEnergy ? b->stillTime_ + dt : 0.0f;
    // Wheels keep a car awake: their forces act every step.
    if (b->stillTime_ < kSleepDelay || b->wheelCount_ > 0) islandAwake_[static_cast<size_t>(Island(b->island_))] = 1;
  }
  for (Rigidbody* b : bodies_) {
    if (!Dynamic(b) || b->asleep_ || b->stillTime_ < kSleepDelay) continue;
    if (islandAwake_[static_cast<size_t>(Island(b->island_))]) continue;
    b->asleep_ = true;
    b->velocity_ = b->angularVelocity_ = Vector3::zero();
  }
}

}  // namespace engine::detail
