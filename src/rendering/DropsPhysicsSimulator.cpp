/*
 * Steps a grid of droplets with two pairs of droplet and count arrays: a physics job reads one
 * pair and writes the other, and a 0/1 flag says which pair is current. Simulate schedules that
 * job, suspends until camera rendering begins, completes the job, then schedules a clear of the
 * pair it read so that a later step can write there. The clear may still be running when the step
 * ends, so Reset, Dispose and the next step wait for it before they touch the arrays. Until
 * Initialize has accepted a shape, steps and copies do nothing.
 */
#include "rendering/DropsPhysicsSimulator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/OperationCanceledException.h"
#include "rendering/RenderWaitExtensions.h"

namespace WindshieldEffects {

using engine::jobs::JobHandle;
using engine::jobs::JobsUtility;
using engine::jobs::NativeArray;

namespace {

// The most slots one grid may hold; a larger shape from scene data is refused rather than
// overflowing the index arithmetic.
constexpr std::int64_t kMaxSlots = std::int64_t{1} << 26;

}  // namespace

void DropsPhysicsSimulator::Initialize(int gridX, int gridY, int maxPerCell, engine::Vector2 windshieldSize) {
  // With the same shape the arrays and their droplets stay as they are; the new size reaches the
  // job that the next step builds.
  if (_initialized && gridX == _gridX && gridY == _gridY && maxPerCell == _maxPerCell) {
    _windshieldSize = windshieldSize;
    return;
  }
  // The old grids go before the new shape is checked, so a refused shape leaves the simulator
  // uninitialised rather than running on the previous one.
  Dispose();
  // Negative sizes count as 0 here, and the cells are multiplied in 64 bits. The limit itself is
  // allowed: 1024x1024 cells with 64 slots is exactly 2^26 and passes, with 65 slots it is
  // refused.
  const std::int64_t cells = std::int64_t{std::max(gridX, 0)} * std::max(gridY, 0);
  if (gridX < 1 || gridY < 1 || maxPerCell < 1 || cells * maxPerCell > kMaxSlots) {
    engine::Debug::LogError("[DropsPhysicsSimulator] Cannot hold a grid of " + std::to_string(gridX) + "x" +
                            std::to_string(gridY) + " cells with " + std::to_string(maxPerCell) + " slots.");
    return;
  }
  _gridX = gridX;
  _gridY = gridY;
  _maxPerCell = maxPerCell;
  _windshieldSize = windshieldSize;
  // The cast cannot lose anything, since the check above capped the product at 2^26.
  const int slots = static_cast<int>(cells * maxPerCell);
  _dropletsA = NativeArray<Droplet>(slots);
  _dropletsB = NativeArray<Droplet>(slots);
  _countsA = NativeArray<int>(static_cast<int>(cells));
  _countsB = NativeArray<int>(static_cast<int>(cells));
  _initialized = true;
  _pingPong = 0;
  WaitForPendingClear();
  Reset();
}

void DropsPhysicsSimulator::Dispose() {
  WaitForPendingClear();
  _dropletsA.Dispose();
  _dropletsB.Dispose();
  _countsA.Dispose();
  _countsB.Dispose();
  _turbData.Dispose();
  _turbRes[0] = _turbRes[1] = 0;
  _initialized = false;
}

// Both pairs are emptied, not just the current one, because the next step expects its Out to have
// zero counts; that is also why the dirty flag can be dropped here.
void DropsPhysicsSimulator::Reset() {
  if (!_initialized) return;
  WaitForPendingClear();
  std::fill_n(_countsA.AsSpan().begin(), _countsA.Length(), 0);
  std::fill_n(_countsB.AsSpan().begin(), _countsB.Length(), 0);
  std::fill_n(_dropletsA.AsSpan().begin(), _dropletsA.Length(), Droplet::Empty());
  std::fill_n(_dropletsB.AsSpan().begin(), _dropletsB.Length(), Droplet::Empty());
  _pingPong = 0;
  _outDirty = false;
}

// A default handle replaces the completed one, so calling this again with no clear scheduled has
// nothing left to wait for.
void DropsPhysicsSimulator::WaitForPendingClear() {
  _pendingClearHandle.Complete();
  _pendingClearHandle = JobHandle();
}

// Only builds the job and schedules nothing. The wiper array inside is a fresh temporary
// allocation that belongs to the caller, who has to dispose it once the job has completed.
PhysicsJob DropsPhysicsSimulator::MakePhysicsJob(const SimulationParams& p, const NativeArray<Droplet>& inDrops,
                                                 const NativeArray<int>& inCounts,
                                                 const NativeArray<Droplet>& outDrops,
                                                 const NativeArray<int>& outCounts) const {
  PhysicsJob job;
  job.inDrops = inDrops;
  job.inCounts = inCounts;
  job.outDrops = outDrops;
  job.outCounts = outCounts;
  job.gridX = _gridX;
  job.gridY = _gridY;
  job.maxPerCell = _maxPerCell;
  job.windshieldSize = _windshieldSize;
  job.deltaTime = p.deltaTime;
  job.time = p.time;
  job.movement = p.movement;
  job.drag = p.drag;
  job.speedMultiplier = p.speedMultiplier;
  job.startVelocity = p.startVelocity;
  job.maxVelocity = p.maxVelocity;
  job.minDropletSize = p.minDropletSize;
  job.maxDropletSize = p.maxDropletSize;
  job.spawnRate = p.spawnRate;
  job.spawnThreshold = p.spawnThreshold;
  job.enableDropsInfluence = p.enableDropsInfluence;
  job.dropsInfluenceDistance = p.dropsInfluenceDistance;
  job.dropsInfluenceProportion = p.dropsInfluenceProportion;
  job.dropsInfluenceAddition = p.dropsInfluenceAddition;
  job.enableTurbulance = p.enableTurbulance;
  job.turbData = _turbData;
  job.turbRes[0] = _turbRes[0];
  job.turbRes[1] = _turbRes[1];
  job.turbScale = p.turbulanceScale;
  job.turbImpact = p.turbulanceImpact;
  job.turbSpeedImpact = p.turbulanceSpeedImpact;
  job.maxTurbSpeedImpact = p.maxTurbulanceSpeedImpact;
  job.wipersEnabled = p.wipersEnabled;
  job.wipersThreshold = p.wipersThreshold;
  job.wipersSpeed = p.wipersSpeed;
  // The job gets its own copy of the records, so the wipers may rewrite theirs next tick.
  const int wiperCount = p.wipersEnabled && p.wipers ? static_cast<int>(p.wipers->size()) : 0;
  // The length is 0 when the wipers are disabled or their records are null, and the loop below
  // then copies nothing.
  job.wipers = NativeArray<WiperData>(wiperCount, engine::jobs::Allocator::TempJob);
  for (int i = 0; i < wiperCount; ++i) {
    const Wiper& w = (*p.wipers)[static_cast<size_t>(i)];
    job.wipers[i] = WiperData{w.origin, w.pos, w.prevPos};
  }
  return job;
}

// The parameters are taken by value because the coroutine outlives the call that started it. The
// raw wipers pointer inside them is followed only before the wait, while the job is being built.
engine::AsyncTask<void> DropsPhysicsSimulator::Simulate(SimulationParams params, engine::CancellationToken token) {
  if (!_initialized) co_return;
  WaitForPendingClear();
  PrepareTurbulenceData(params);
  // Handles, not references: a reset while the step waits must not swap the arrays under it.
  const NativeArray<Droplet> inDrops = _pingPong == 0 ? _dropletsA : _dropletsB;
  const NativeArray<int> inCounts = _pingPong == 0 ? _countsA : _countsB;
  const NativeArray<Droplet> outDrops = _pingPong == 0 ? _dropletsB : _dropletsA;
  const NativeArray<int> outCounts = _pingPong == 0 ? _countsB : _countsA;
  const int cells = _gridX * _gridY;

  // The job system runs jobs side by side, so the clearing is scheduled once the physics is done.
  // It zeroes the counts of the slots it empties, so Out is clean already and the physics is the
  // step's only job, unless a cancelled step wrote Out: then Out is cleared the same way first.
  if (_outDirty)
    JobsUtility::ScheduleParallelFor(ClearConsumedJob{outCounts, outDrops, _gridX, _maxPerCell, Droplet::Empty()},
                                     cells, kCellBatch)
        .Complete();
  _outDirty = false;
  PhysicsJob job = MakePhysicsJob(params, inDrops, inCounts, outDrops, outCounts);
  // The job is moved away on the next line, so this handle is what remains for freeing the wiper
  // copy later.
  NativeArray<WiperData> wipers = job.wipers;
  JobHandle physics = JobsUtility::ScheduleParallelFor(std::move(job), cells, kCellBatch);
  JobHandle::ScheduleBatchedJobs();

  // A handler cannot contain co_await, and the job has to be completed on both paths, so the
  // cancellation is only noted here and thrown again after the cleanup.
  bool cancelled = false;
  try {
    co_await RenderWaitExtensions::WaitForBeginCameraRendering(token);
  } catch (const engine::OperationCanceledException&) {
    cancelled = true;
  }

  // The job reads the wiper copy and writes Out, so it must be complete before the copy is freed,
  // before In is cleared and before the flip exposes Out.
  physics.Complete();
  wipers.Dispose();
  ClearConsumedJob clear{inCounts, inDrops, _gridX, _maxPerCell, Droplet::Empty()};
  _pendingClearHandle = JobsUtility::ScheduleParallelFor(std::move(clear), cells, kCellBatch);
  JobHandle::ScheduleBatchedJobs();
  if (cancelled) {
    _outDirty = true;
    throw engine::OperationCanceledException();
  }
  // 0 becomes 1 and 1 becomes 0: the pair just written is now what CurrentDroplets and
  // CurrentCounts return, and the next step reads it as In.
  _pingPong ^= 1;
}

// The first successful conversion is kept until Dispose. A different map set later is not picked
// up before then, and switching turbulence off does not free the data.
void DropsPhysicsSimulator::PrepareTurbulenceData(const SimulationParams& params) {
  if (_turbData.IsCreated() && _turbData.Length() > 0) return;
  const engine::render::Texture2D* texture = params.enableTurbulance ? params.turbulanceTexture.get() : nullptr;
  if (texture && texture->isReadable() && texture->width() > 0 && texture->height() > 0) {
    const int width = texture->width(), height = texture->height();
    _turbData = NativeArray<engine::Vector4>(width * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const engine::Color32 c = texture->GetPixel32(x, y);
        // Rows are stored one after another, so in a map 4 wide the pixel (1, 2) lands at index 9.
        // A channel of 255 becomes 1 and one of 51 becomes 0.2.
        _turbData[x + width * y] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
      }
    _turbRes[0] = width;
    _turbRes[1] = height;
    return;
  }
  if (texture && !texture->isReadable())
    engine::Debug::LogWarning(
        "[DropsPhysicsSimulator] Turbulence texture is not readable. Mark Read/Write Enabled in import settings for "
        "CPU path.");
  // Reached when turbulence is off or the map is missing, unreadable or empty; the job then gets
  // no data and a resolution of 0 by 0.
  _turbData.Dispose();
  _turbRes[0] = _turbRes[1] = 0;
}

// Uploads every slot of the current grid, empty ones included, so the buffer needs room for gridX
// * gridY * maxPerCell droplets.
void DropsPhysicsSimulator::CopyDropletsTo(engine::render::GraphicsBuffer* buffer) const {
  if (!_initialized || !buffer) return;
  const auto droplets = CurrentDroplets().AsSpan();
  buffer->SetData(std::vector<Droplet>(droplets.begin(), droplets.end()));
}

void DropsPhysicsSimulator::CopyCountsTo(engine::render::GraphicsBuffer* buffer) const {
  if (!_initialized || !buffer) return;
  const auto counts = CurrentCounts().AsSpan();
  buffer->SetData(std::vector<int>(counts.begin(), counts.end()));
}

int DropsPhysicsSimulator::LiveDropletCount() const {
  if (!_initialized) return 0;
  int live = 0;
  // A count can exceed the slots of its cell, so it is capped before summing: with 4 slots, counts
  // of 2 and 6 add up to 2 + 4 = 6.
  for (int count : CurrentCounts().AsSpan()) live += std::clamp(count, 0, _maxPerCell);
  return live;
}

}  // namespace WindshieldEffects
