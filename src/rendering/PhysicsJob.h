#pragma once

#include "engine/jobs/NativeArray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "rendering/Droplet.h"

namespace WindshieldEffects {

/// The job-side copy of a wiper record (same 40-byte layout): pivot, blade now (start x, y,
/// end x, y) and the blade's earlier position.
struct WiperData {
  engine::Vector2 origin;
  engine::Vector4 pos;
  engine::Vector4 prevPos;
};

static_assert(sizeof(WiperData) == 40, "wiper records are copied field for field");

/// frac(sin(dot(sin(v), dir)) * 143758.546875); the sines run in double and are rounded to
/// single, so every platform spawns the same droplets.
float Rand3dTo1d(const engine::Vector3& v, const engine::Vector3& dir);
engine::Vector3 Rand3dTo3d(const engine::Vector3& v);

/// a.x * b.y - a.y * b.x.
float Cross2d(const engine::Vector2& a, const engine::Vector2& b);
/// u lies strictly inside the smaller angle between a and b, or on one of them.
bool IsBetweenVectors(const engine::Vector2& u, const engine::Vector2& a, const engine::Vector2& b);
/// Whether segments a1-a2 and b1-b2 cross; `crossing` is the point, (0, 0) when parallel.
bool ComputeLineSegmentCross(const engine::Vector2& a1, const engine::Vector2& a2, const engine::Vector2& b1,
                             const engine::Vector2& b2, engine::Vector2& crossing);
/// Whether p lies in the region the blade swept between its earlier and its current position.
bool IsPointBetweenWiper(const engine::Vector2& p, const WiperData& wiper);

/// One droplet step for every cell: reads the In grid, writes the Out grid through atomic slot
/// claims on the Out counts. Safe to run on several threads over different cells.
struct PhysicsJob {
  engine::jobs::NativeArray<Droplet> inDrops;
  engine::jobs::NativeArray<int> inCounts;
  engine::jobs::NativeArray<Droplet> outDrops;
  engine::jobs::NativeArray<int> outCounts;
  int gridX = 0, gridY = 0, maxPerCell = 0;
  engine::Vector2 windshieldSize;
  float deltaTime = 0;
  float time = 0;
  engine::Vector2 movement;
  float drag = 0, speedMultiplier = 0, startVelocity = 0, maxVelocity = 0;
  float minDropletSize = 0, maxDropletSize = 0;
  float spawnRate = 0, spawnThreshold = 0;
  bool enableDropsInfluence = false;
  float dropsInfluenceDistance = 0, dropsInfluenceProportion = 0, dropsInfluenceAddition = 0;
  bool enableTurbulance = false;
  engine::jobs::NativeArray<engine::Vector4> turbData;
  int turbRes[2] = {0, 0};
  engine::Vector2 turbScale;
  float turbImpact = 0, turbSpeedImpact = 0, maxTurbSpeedImpact = 0;
  bool wipersEnabled = false;
  engine::jobs::NativeArray<WiperData> wipers;
  float wipersThreshold = 0, wipersSpeed = 0;

  /// Steps cell i (cx = i mod gridX, cy = i div gridX).
  void Execute(int index) const;

  /// Spawns at most one droplet into the cell when the hash and the spawn clock allow.
  void TrySpawnNewDrop(int cx, int cy) const;
  void UpdateVelocity(Droplet& droplet, int neighbours) const;
  void UpdatePosition(Droplet& droplet) const;
  engine::Vector2 GetTurbulance(const engine::Vector2& position, const engine::Vector2& velocity) const;
  float GetSpeedTurbulance(const engine::Vector2& position) const;
  /// The first wiper whose swept region holds p: the move `wiping` that puts p on its blade line,
  /// and the strength (1). False at once while wipers are off.
  bool IsPointBetweenAnyWiper(const engine::Vector2& p, engine::Vector2& wiping, float& strength) const;
  /// Stops droplets at the blades, slides them along, and pushes the ones the blades swept over.
  void HandleWiperGeometric(engine::Vector2& position, engine::Vector2& velocity) const;

 private:
  engine::Vector2 CellSize() const;
  /// Claims a slot of the Out cell; null when the cell is full.
  Droplet* ClaimOutSlot(int cell) const;
  bool InAnySweptRegion(const engine::Vector2& p) const;
  const engine::Vector4* TurbulanceTexel(const engine::Vector2& position) const;
};

/// Empties the In slots the physics step consumed and zeroes their counts, so the array is clean
/// when it is Out again and the next step needs no zeroing of its own.
struct ClearConsumedJob {
  engine::jobs::NativeArray<int> consumedCounts;
  engine::jobs::NativeArray<Droplet> bufferToClear;
  int gridX = 0, maxPerCell = 0;
  Droplet emptyDroplet = Droplet::Empty();

  void Execute(int index) const;
};

/// Zeroes an int array (the Out counts before a step that no clearing prepared).
struct ZeroIntArrayJob {
  engine::jobs::NativeArray<int> array;

  void Execute(int index) const { array[index] = 0; }
};

}  // namespace WindshieldEffects
