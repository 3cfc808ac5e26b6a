#pragma once

#include <memory>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"
#include "rendering/Droplet.h"
#include "rendering/PhysicsJob.h"
#include "rendering/Wiper.h"

namespace engine::render {
class GraphicsBuffer;
class Texture2D;
}  // namespace engine::render

namespace WindshieldEffects {

/// The settings of one droplet step, filled by the surface from its own.
struct SimulationParams {
  float deltaTime = 0;
  float time = 0;
  engine::Vector2 movement;
  float drag = 0, speedMultiplier = 0, startVelocity = 0, maxVelocity = 0;
  float minDropletSize = 0, maxDropletSize = 0;
  float spawnRate = 0, spawnThreshold = 0;
  bool enableDropsInfluence = false;
  float dropsInfluenceDistance = 0, dropsInfluenceProportion = 0, dropsInfluenceAddition = 0;
  bool enableTurbulance = false;
  /// Null when the surface has no plain 2D map.
  std::shared_ptr<const engine::render::Texture2D> turbulanceTexture;
  engine::Vector2 turbulanceScale;
  float turbulanceImpact = 0, turbulanceSpeedImpact = 0, maxTurbulanceSpeedImpact = 0;
  /// The wipers' records; null when the wipers are missing or have not started. Copied when the
  /// step is scheduled.
  const std::vector<Wiper>* wipers = nullptr;
  bool wipersEnabled = false;
  float wipersThreshold = 0, wipersSpeed = 0;
};

/// Advances one windshield's droplets on the job system: every cell reads the In grid and
/// writes the Out grid, claiming Out slots with an atomic add on the target cell's count.
class DropsPhysicsSimulator {
 public:
  DropsPhysicsSimulator() = default;
  DropsPhysicsSimulator(const DropsPhysicsSimulator&) = delete;
  DropsPhysicsSimulator& operator=(const DropsPhysicsSimulator&) = delete;
  ~DropsPhysicsSimulator() { Dispose(); }

  /// Allocates the grids (only the plane size changes when the shape is the same) and resets.
  void Initialize(int gridX, int gridY, int maxPerCell, engine::Vector2 windshieldSize);
  /// Waits for a pending clear, frees the arrays and the turbulence data.
  void Dispose();
  /// Every slot empty, every count zero, In is A again.
  void Reset();
  /// One step: schedules the jobs, waits for the next begin of camera rendering, then completes
  /// the physics and flips In and Out. Cancelled: the jobs still finish, nothing flips, and the
  /// cancellation reaches the awaiter.
  engine::AsyncTask<void> Simulate(SimulationParams params, engine::CancellationToken token);
  /// Converts the turbulence map once (channels / 255); without a readable map turbulence is off.
  void PrepareTurbulenceData(const SimulationParams& params);
  /// Uploads what the last finished step wrote.
  void CopyDropletsTo(engine::render::GraphicsBuffer* buffer) const;
  void CopyCountsTo(engine::render::GraphicsBuffer* buffer) const;

  bool IsInitialized() const { return _initialized; }
  int gridX() const { return _gridX; }
  int gridY() const { return _gridY; }
  int maxPerCell() const { return _maxPerCell; }
  engine::Vector2 windshieldSize() const { return _windshieldSize; }
  /// The grid the last finished step wrote (the next step's In).
  const engine::jobs::NativeArray<Droplet>& CurrentDroplets() const { return _pingPong == 1 ? _dropletsB : _dropletsA; }
  const engine::jobs::NativeArray<int>& CurrentCounts() const { return _pingPong == 1 ? _countsB : _countsA; }
  /// Live droplets of the current grid (the count of each cell capped at its slots).
  int LiveDropletCount() const;
  int pingPong() const { return _pingPong; }

  /// The physics job of a step over the given grids, as Simulate schedules it.
  PhysicsJob MakePhysicsJob(const SimulationParams& params, const engine::jobs::NativeArray<Droplet>& inDrops,
                            const engine::jobs::NativeArray<int>& inCounts,
                            const engine::jobs::NativeArray<Droplet>& outDrops,
                            const engine::jobs::NativeArray<int>& outCounts) const;

  static constexpr int kZeroBatch = 128;
  static constexpr int kCellBatch = 64;

 private:
  void WaitForPendingClear();

  engine::jobs::NativeArray<Droplet> _dropletsA, _dropletsB;
  engine::jobs::NativeArray<int> _countsA, _countsB;
  int _gridX = 0, _gridY = 0, _maxPerCell = 0;
  engine::Vector2 _windshieldSize;
  bool _initialized = false;
  int _pingPong = 0;
  /// The next step's Out holds what a cancelled step wrote, which no clearing took back.
  bool _outDirty = false;
  engine::jobs::JobHandle _pendingClearHandle;
  engine::jobs::NativeArray<engine::Vector4> _turbData;
  int _turbRes[2] = {0, 0};
};

}  // namespace WindshieldEffects
