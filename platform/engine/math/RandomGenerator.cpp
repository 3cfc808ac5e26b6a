/*
 * Turns one xorshift stream into floats, integers, points and rotations. Every draw goes through
 * NextUInt, so the number and order of draws in a method are part of the repeatable sequence.
 */
#include "engine/math/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

void RandomGenerator::SetState(const State& state) {
  if (state == State{}) {
    // Seed 0 still sets s1 to 1, so the state is not all zero.
    InitState(0);
    return;
  }
  state_ = state;
}

uint32_t RandomGenerator::NextUInt() {
  // t must be taken before the words shift down and overwrite s0.
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

float RandomGenerator::value() {
  // 23 random bits over 2^23 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float min, float max) {
  float r = min + (max - min) * value();
  // Float rounding could step just past an end; the ends are part of the range, never beyond it.
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int max) {
  // An empty range returns without consuming a draw.
  if (max <= min) return min;
  // The difference can exceed int, hence 64 bits. Range(-3, 4) has span 7, so a raw 10 gives 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(NextUInt() % span));
}

Vector3 RandomGenerator::onUnitSphere() {
  // Equal steps in z cover equal sphere areas, so a uniform z avoids crowding at the poles.
  float z = Range(-1.0f, 1.0f);
  float angle = value() * kTwoPi;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
  Vector3 d = onUnitSphere();
  // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5.
  return d * std::cbrt(value());
}

Vector2 RandomGenerator::insideUnitCircle() {
  float angle = value() * kTwoPi;
  // Area grows with the square: 0.25 gives radius 0.5.
  float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion RandomGenerator::rotation() {
  // Uniform over rotations from three uniforms.
  float u1 = value(), u2 = value() * kTwoPi, u3 = value() * kTwoPi;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
