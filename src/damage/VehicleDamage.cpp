/*
 * Keeps the job data of a car's deformable meshes and copies results from it into each filter's
 * own mesh. AddMesh queues meshes, Update collects them, and Initialize builds the arrays and
 * schedules noise jobs that set how far each vertex may move; WaitForNoise then marks the
 * component ready. Hit jobs sit in _calcHandles as a handle with its mesh index. CollectHits
 * writes finished ones back over several frames, while Repair and Dispose complete them at once.
 * The per-mesh vectors all share the index of _deformMeshes.
 */
#include "damage/VehicleDamage.h"

#include <algorithm>
#include <cmath>

#include "damage/DamageMesh.h"
#include "damage/GenerateNoise.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/math/Matrix4x4.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/tasks/Routine.h"

namespace CarDamage {

using engine::jobs::Allocator;
using engine::jobs::NativeArray;
using engine::render::Mesh;
using engine::render::MeshFilter;

bool VehicleDamage::DamageEnabled = true;
bool VehicleDamage::_threadsReady = false;

namespace {

const bool registered = engine::OnReset([] {
  VehicleDamage::DamageEnabled = true;
  // The worker count goes back to its default with the job system's own reset.
  VehicleDamage::ResetThreads();
});

std::vector<engine::Color> ZeroColors(int count) { return std::vector<engine::Color>(static_cast<size_t>(count)); }

}  // namespace

void VehicleDamage::ResetThreads() { _threadsReady = false; }

bool VehicleDamage::MayDeform() const {
  const engine::net::NetworkView* view = networkView();
  return DamageEnabled && damageEnabledLocal && (!view || view->IsMine());
}

void VehicleDamage::Awake() {
  OnRpc("RepairRPC", [this](const engine::net::NetworkArgs&, const engine::net::NetworkMessageInfo& info) {
    // Only the car's own driver may reset how it looks.
    if (info.FromController()) RepairRPC();
  });
}

void VehicleDamage::Start() {
  // Meshes listed with the car need no registration to be deformable.
  if (std::any_of(_deformMeshes.begin(), _deformMeshes.end(), [](const auto& f) { return bool(f); })) Initialize();
}

void VehicleDamage::Update() {
  if (!MayDeform()) return;
  float now = engine::Time::time();
  // An early return here leaves the queue and the check time alone, so meshes added during an
  // initialisation are picked up after it ends.
  if (!(now - _lastMeshesCheckTime > 1.0f) || _initializing) return;
  _lastMeshesCheckTime = now;
  if (_meshesToAdd.empty()) return;
  for (auto& added : _meshesToAdd) {
    // Entries that have no filter by now are skipped and then dropped by the clear below.
    if (!added || !added->_meshFilter) continue;
    MeshFilter* filter = added->_meshFilter.get();
    // A filter listed twice would get two jobs racing to write one mesh.
    if (std::find(_deformMeshes.begin(), _deformMeshes.end(), filter) == _deformMeshes.end())
      _deformMeshes.emplace_back(filter);
  }
  _meshesToAdd.clear();
  Initialize();
}

void VehicleDamage::OnDestroy() { Dispose(true); }

void VehicleDamage::AddMesh(DamageMesh& mesh) {
  _meshesToAdd.emplace_back(&mesh);
  if (!mesh._meshFilter) return;
  // Zero colours go to the filter's own copy: the model's shared mesh is never written.
  if (MeshCopy* copy = CopyFor(*mesh._meshFilter)) copy->mesh->SetColors(ZeroColors(copy->mesh->vertexCount()), _optimizedFlags);
}

VehicleDamage::MeshCopy* VehicleDamage::CopyFor(MeshFilter& filter) {
  // Copies are kept per filter, never per list index, so dropping a list entry cannot make
  // another filter's shared mesh look copied.
  auto found = std::find_if(copies_.begin(), copies_.end(), [&](const MeshCopy& c) { return c.filter == &filter; });
  // A copy is reused only while the filter still shows it. If another mesh was assigned since, the
  // record is dropped and a new copy is taken with its own undamaged shape.
  if (found != copies_.end() && found->mesh == filter.sharedMesh) return &*found;
  if (found != copies_.end()) copies_.erase(found);
  auto mesh = filter.OwnMesh();
  if (!mesh) return nullptr;
  mesh->MarkDynamic();
  // The undamaged shape is taken once per copy, so a later initialisation keeps it.
  copies_.push_back({&filter, mesh, mesh->vertices()});
  // Points into copies_, so it holds only until the next call that adds or erases a copy.
  return &copies_.back();
}

void VehicleDamage::Initialize() {
  _initializing = true;
  _initialized = false;
  // Running jobs must finish before the arrays they use are replaced. The shallow form keeps the
  // mesh copies and with them the undamaged shapes.
  Dispose(false);
  if (!_threadsReady) {
    engine::jobs::JobsUtility::SetJobWorkerCount(engine::jobs::JobsUtility::JobWorkerMaximumCount());
    _threadsReady = true;
  }
  std::erase_if(_deformMeshes, [](const auto& f) { return !f; });
  std::erase_if(copies_, [](const MeshCopy& c) { return !c.filter; });
  // The negated test also catches not-a-number, which a plain <= 0 would let through.
  if (!(damageFactor > 0)) damageFactor = 0;

  const size_t count = _deformMeshes.size();
  _tempMeshes.assign(count, nullptr);
  _damagedMeshes.assign(count, false);
  _meshVertices.assign(count, MeshVerts{});
  _maxDistances.assign(count, NativeArray<float>());
  _damaged.assign(count, NativeArray<std::atomic<bool>>());

  for (size_t i = 0; i < count; ++i) {
    MeshFilter& filter = *_deformMeshes[i];
    MeshCopy* copy = CopyFor(filter);
    // A filter without a mesh keeps its slot with a null mesh, so the indexes of the other meshes
    // still match.
    if (!copy) continue;
    Mesh& mesh = *copy->mesh;
    _tempMeshes[i] = copy->mesh;

    // localToParent is the filter's own local transform: the parent's world-to-local times the
    // filter's local-to-world leaves just that, with or without a parent.
    const engine::Transform& t = *filter.transform();
    MeshVerts& data = _meshVertices[i];
    data.localToParent = engine::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Starts from the mesh's current vertices, so dents already written survive a new
    // initialisation; only the scratches are cleared.
    data.verts = NativeArray<engine::Vector3>(std::span<const engine::Vector3>(mesh.vertices()), Allocator::Persistent);
    // A copy whose vertex count changed since it was taken has no usable original left.
    if (copy->original.size() != mesh.vertices().size()) copy->original = mesh.vertices();
    data.initialVerts = NativeArray<engine::Vector3>(std::span<const engine::Vector3>(copy->original), Allocator::Persistent);
    data.colors = NativeArray<engine::Color>(mesh.vertexCount(), Allocator::Persistent);
    mesh.SetColors(ZeroColors(mesh.vertexCount()), _optimizedFlags);

    _maxDistances[i] = NativeArray<float>(mesh.vertexCount(), Allocator::Persistent);
    // One flag for the whole mesh, raised by whichever vertex moves first.
    _damaged[i] = NativeArray<std::atomic<bool>>(1, Allocator::Persistent);
  }

  for (size_t i = 0; i < count; ++i) {
    if (!_tempMeshes[i]) continue;
    GenerateNoise job{_maxDistances[i], _meshVertices[i].initialVerts, _meshVertices[i].localToParent,
                      noiseTile,        minDistance,                  maxDistance};
    noiseHandles_.push_back(
        engine::jobs::JobsUtility::ScheduleParallelFor(job, _meshVertices[i].initialVerts.Length(), BATCH_COUNT));
  }
  engine::jobs::JobHandle::ScheduleBatchedJobs();
  // A wait left over from an earlier initialisation would work on the same handle list as the new
  // one.
  if (noiseWait_) StopCoroutine(noiseWait_);
  noiseWait_ = StartCoroutine(WaitForNoise());
}

// Checks the handles once a frame instead of blocking. With no handles the first pass already
// marks the component ready.
engine::Routine VehicleDamage::WaitForNoise() {
  for (;;) {
    bool all = true;
    for (auto& handle : noiseHandles_) {
      if (handle.IsCompleted())
        handle.Complete();
      else
        all = false;
    }
    if (all) break;
    co_yield nullptr;
  }
  noiseHandles_.clear();
  _initializing = false;
  _initialized = true;
}

engine::Routine VehicleDamage::CollectHits() {
  // Sized once, so _calcHandles must not grow while this routine runs.
  std::vector<bool> handled(_calcHandles.size(), false);
  for (;;) {
    co_yield nullptr;
    bool all = true;
    for (size_t r = 0; r < _calcHandles.size(); ++r) {
      if (handled[r]) continue;
      auto& [handle, index] = _calcHandles[r];
      if (!handle.IsCompleted()) {
        all = false;
        continue;
      }
      handle.Complete();
      handled[r] = true;
      // The job is complete, so no worker still writes the flag and a relaxed load is enough.
      _damagedMeshes[index] = _damaged[index][0].load(std::memory_order_relaxed);
      FinalizeMesh(index, true);
    }
    if (all) break;
  }
  _calcHandles.clear();
  _busy = false;
}

// Blocks until every hit job is done. Passing false skips normals and bounds, for a caller such as
// Repair that overwrites the mesh right after.
void VehicleDamage::CompleteHitJobs(bool recalculate) {
  for (auto& [handle, index] : _calcHandles) {
    handle.Complete();
    if (index < _damaged.size() && _damaged[index].IsCreated()) {
      _damagedMeshes[index] = _damaged[index][0].load(std::memory_order_relaxed);
      FinalizeMesh(index, recalculate);
    }
  }
  _calcHandles.clear();
}

void VehicleDamage::FinalizeMesh(size_t i, bool recalculate) {
  // Meshes the hit did not move are left alone, which saves an upload and the recalculation.
  if (!_damagedMeshes[i]) return;
  _damagedMeshes[i] = false;
  Mesh* mesh = _tempMeshes[i].get();
  if (!mesh) return;
  mesh->SetVertices(_meshVertices[i].verts.AsSpan(), _optimizedFlags);
  mesh->SetColors(_meshVertices[i].colors.AsSpan(), _optimizedFlags);
  ++dentedWrites_;
  if (!recalculate) return;
  if (calculateNormals) mesh->RecalculateNormals();
  using engine::render::MeshUpdateFlags;
  // _optimizedFlags turns off the bounds update in the two writes above, so it is done here once,
  // after the vertices are in place.
  mesh->RecalculateBounds(MeshUpdateFlags::DontValidateIndices | MeshUpdateFlags::DontResetBoneBounds |
                          MeshUpdateFlags::DontNotifyMeshUsers);
}

void VehicleDamage::Repair() {
  // Jobs must end first, or a worker could still dent the vertices being restored.
  CompleteHitJobs(false);
  _busy = false;
  for (size_t i = 0; i < _meshVertices.size(); ++i) {
    MeshVerts& data = _meshVertices[i];
    // Slots that Initialize skipped have no data to restore.
    if (!data.initialVerts.IsCreated()) continue;
    // The working vertices are a fresh copy; initialVerts itself is never written, so a repair can
    // be repeated.
    data.verts = NativeArray<engine::Vector3>(std::span<const engine::Vector3>(data.initialVerts.AsSpan()));
    data.colors = NativeArray<engine::Color>(data.initialVerts.Length());
    Mesh* mesh = _tempMeshes[i].get();
    if (!mesh) continue;
    mesh->SetVertices(data.verts.AsSpan(), _optimizedFlags);
    mesh->SetColors(data.colors.AsSpan(), _optimizedFlags);
    if (calculateNormals) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  }
  // A flag raised before the repair must not count as a dent of the next hit.
  for (auto& flag : _damaged)
    if (flag.IsCreated()) flag = NativeArray<std::atomic<bool>>(1);
}

// Completes all jobs before releasing the arrays they read and write. Initialize calls the shallow
// form to rebuild, OnDestroy the deep one.
void VehicleDamage::Dispose(bool deepClean) {
  for (auto& handle : noiseHandles_) handle.Complete();
  noiseHandles_.clear();
  for (auto& [handle, index] : _calcHandles) handle.Complete();
  _calcHandles.clear();
  for (auto& data : _meshVertices) data = MeshVerts{};
  for (auto& a : _maxDistances) a.Dispose();
  for (auto& a : _damaged) a.Dispose();
  if (!deepClean) return;
  // Empties the copies' geometry, so the filters have nothing of their own left to draw; only for
  // the end of the component's life.
  for (auto& copy : copies_) copy.mesh->Clear();
  copies_.clear();
  _tempMeshes.clear();
}

}  // namespace CarDamage
