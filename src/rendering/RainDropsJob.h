#pragma once

#include <span>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// One lens drop, one per pool slot. Positions are screen space: x from -1 (left) to 1 (right),
/// y from -1 (bottom) to 1 (top).
struct RainDrop {
  engine::Vector2 position;
  /// Base size, a share of the screen height.
  float size = 0;
  /// Seconds left.
  float lifetime = 0;
  /// How fast the drop follows its velocity.
  float speedMultiplier = 0;
  bool active = false;
};

/// The ranges a new drop is drawn from.
struct RainDropSpawnSettings {
  engine::Vector2 minMaxSize{0.005f, 0.05f};
  engine::Vector2 minMaxSpeedMultiplier{0.025f, 1};
  float dropLifetime = 5;
};

/// The per-drop update: each call touches only its own slot of the three arrays, so the calls
/// run on the job workers in any order.
struct RainDropsJob {
  static constexpr int BatchSize = 32;

  float dt = 0;
  float velocityForce = 0;
  float centerVelocity = 0;
  float smearStretch = 0;
  float killBorder = 0;
  float dropLifetime = 0;
  /// Gravity in screen space.
  engine::Vector2 gravity;
  /// The camera's sideways and vertical speed, camera axes.
  engine::Vector2 cameraVelocityXY;
  engine::Vector3 cameraVelocity;
  /// Normal-map width over height.
  float aspect = 1;

  engine::jobs::NativeArray<RainDrop> drops;
  engine::jobs::NativeArray<engine::Matrix4x4> matrices;
  engine::jobs::NativeArray<int> flags;

  void Execute(int index) const;
  /// Over the whole pool in batches of BatchSize, handed to the workers at once.
  engine::jobs::JobHandle Schedule() const;
};

/// How likely one spawn attempt makes a drop, 0..1: none looking along the rain, 0.575 looking
/// level in straight-down rain, 1 looking into it.
float RainDropSpawnChance(const engine::Vector3& rainDirection, const engine::Vector3& cameraForward);

/// One spawn attempt: walks the inactive slots from the first, drawing once per slot, and fills
/// the first whose draw is below `chance`. False when nothing was made.
bool SpawnRainDrop(std::span<RainDrop> drops, float chance, const RainDropSpawnSettings& settings);

/// Copies the matrices of the slots flagged visible, in slot order, to the front of `packed`
/// (at most its size); returns how many.
int PackRainDrops(std::span<const int> flags, std::span<const engine::Matrix4x4> matrices,
                  std::span<engine::Matrix4x4> packed);
