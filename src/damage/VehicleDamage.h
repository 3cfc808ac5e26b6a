#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "damage/MeshVerts.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/tasks/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshUpdateFlags.h"

namespace engine {
class Collision;
class Rigidbody;
class Routine;
struct ContactPoint;
namespace render {
class Mesh;
class MeshFilter;
}  // namespace render
}  // namespace engine

namespace CarDamage {

class DamageMesh;

/// Dents the car's body meshes where it hits something and paints scratches into their vertex
/// colours. The work runs as parallel jobs; the main thread writes the results back in later
/// frames. Only the look changes, never the run's gameplay damage. In a room only the client
/// that controls the car's network view deforms it.
class VehicleDamage : public engine::net::NetworkBehaviour {
 public:
  /// Global switch.
  static bool DamageEnabled;
  static constexpr int BATCH_COUNT = 128;

  bool damageEnabledLocal = true;
  engine::Ref<engine::Rigidbody> _rb;
  /// Resistance 0..1; 1 or more makes the body undentable.
  float strength = 0;
  float damageFactor = 2;
  float scratchesFactor = 7;
  float maxCollisionMagnitude = 100;
  float minImpulse = 50;
  float noiseTile = 2.1f;
  float minDistance = 0.12f;
  float maxDistance = 0.3f;
  int maxCollisionPoints = 3;
  /// Contacts at or below this height in the car's axes are ignored, m.
  float collisionIgnoreHeight = 0;
  float collisionTimeGap = 0.05f;
  bool calculateNormals = true;
  /// Meshes to deform; registered DamageMesh filters are appended.
  std::vector<engine::Ref<engine::render::MeshFilter>> _deformMeshes;

  /// Queues a mesh for the next initialisation and clears its colours (on the filter's own copy).
  void AddMesh(DamageMesh& mesh);
  /// Rebuilds every mesh's job data and starts the noise jobs.
  void Initialize();
  /// Schedules the dent jobs of one hit.
  void DamageApplication(const engine::ContactPoint* contact, bool useContactPoint, engine::Vector3 damagePoint,
                         engine::Vector3 damageForce, float damageForceLimit, engine::Vector3 surfaceNormal);

  void ApplyDamage(const engine::ContactPoint& contact, engine::Vector3 velocity);
  void ApplyDamage(const engine::ContactPoint& contact, engine::Vector3 velocity, float forceLimit);
  void ApplyDamage(engine::Vector3 point, engine::Vector3 force);
  void ApplyDamage(engine::Vector3 point, engine::Vector3 force, float forceLimit);
  void ApplyDamage(std::span<const engine::Vector3> points, engine::Vector3 force);
  void ApplyDamage(std::span<const engine::Vector3> points, engine::Vector3 force, float forceLimit);

  /// Restores every mesh's undamaged shape and clears its scratches.
  void Repair();
  void RepairRPC() { Repair(); }
  /// Completes the jobs and releases the job data; a deep clean also destroys the mesh copies.
  void Dispose(bool deepClean);

  static int ToNextNearestPO2(int x);
  static int ToPreviusNearestPO2(int x);
  static int ToNearestPO2(int x);
  /// For the reset point: the next initialisation raises the worker count again.
  static void ResetThreads();

  bool IsInitialized() const { return _initialized; }
  bool IsBusy() const { return _busy; }
  /// Mesh writes that carried a dent since creation.
  int DentedMeshWrites() const { return dentedWrites_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  /// A filter's own copy of its mesh and the shape it had when the copy was taken.
  struct MeshCopy {
    engine::Ref<engine::render::MeshFilter> filter;
    std::shared_ptr<engine::render::Mesh> mesh;
    std::vector<engine::Vector3> original;
  };

  bool MayDeform() const;
  MeshCopy* CopyFor(engine::render::MeshFilter& filter);
  void CompleteHitJobs(bool recalculate);
  void FinalizeMesh(size_t index, bool recalculate);
  engine::Routine WaitForNoise();
  engine::Routine CollectHits();

  static constexpr engine::render::MeshUpdateFlags _optimizedFlags =
      engine::render::MeshUpdateFlags::DontValidateIndices | engine::render::MeshUpdateFlags::DontResetBoneBounds |
      engine::render::MeshUpdateFlags::DontNotifyMeshUsers | engine::render::MeshUpdateFlags::DontRecalculateBounds;

  std::vector<std::shared_ptr<engine::render::Mesh>> _tempMeshes;
  std::vector<MeshVerts> _meshVertices;
  std::vector<engine::jobs::NativeArray<float>> _maxDistances;
  std::vector<engine::jobs::NativeArray<std::atomic<bool>>> _damaged;
  std::vector<bool> _damagedMeshes;
  std::vector<std::pair<engine::jobs::JobHandle, size_t>> _calcHandles;
  std::vector<engine::jobs::JobHandle> noiseHandles_;
  engine::Coroutine noiseWait_;
  engine::Coroutine collection_;
  std::vector<engine::Ref<DamageMesh>> _meshesToAdd;
  std::vector<MeshCopy> copies_;
  float _lastMeshesCheckTime = 0;
  float _hitTime = 0;
  bool _busy = false;
  bool _canFinilize = false;
  bool _initializing = false;
  bool _initialized = false;
  int dentedWrites_ = 0;
  static bool _threadsReady;
};

}  // namespace CarDamage
