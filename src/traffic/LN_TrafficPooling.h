#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tasks/Routine.h"
#include "traffic/LN_TrafficCarList.h"
#include "traffic/TrafficCarQueue.h"
#include "traffic/TrafficSpawnRecord.h"

class LN_GamePlayHandler;
class LN_TrafficCar;
namespace engine::render {
class Camera;
}

/// The race scene's single traffic spawner: a weighted bag of car templates, one pool per
/// template, and a window around the front player car outside which cars are recycled. Online the
/// master alone places cars; the others follow its spawn records on the shared server clock.
class LN_TrafficPooling : public engine::net::NetworkCallbacksBehaviour {
 public:
  /// Unused record kept beside the car list's entry type.
  struct TrafficCars {
    engine::PrefabRef trafficCar;
    int frequence = 1;
  };

  static constexpr float FRONT_DISTANCE = 600;
  static constexpr float BEHIND_DISTANCE = 400;
  /// Largest drift (ms) the anchored clock tolerates.
  static constexpr int ClockResetMs = 50;
  /// Slots a peer may fill; the master never numbers more cars than the traffic slider allows.
  static constexpr int MaxSlots = 256;
  /// The scene view the pool's calls travel on, the same in every client's race scene.
  static constexpr int SceneViewId = 20;

  // Scene settings.
  int carCount = 30;
  float carCountMultiplier = 1;
  float aggression = 50;
  /// km/h.
  float speed = 80;
  float oppositeDirectionPercentage = 50;
  bool disableSpawnBehindInMultiplayer = false;
  bool simpleTrafficOnline = true;
  std::shared_ptr<const LN_TrafficCarList> trafficCarData;
  /// Lanes by increasing x; only their world x and y count.
  std::vector<engine::Ref<engine::Transform>> lines;
  float lineRandomShuffle = 0.6f;

  // Run state.
  std::vector<engine::PrefabRef> trafficChance;
  /// Every car of the run, driving or parked.
  std::vector<engine::Ref<LN_TrafficCar>> _trafficCars;
  int carsMask = 0;
  /// Online slot table: on the master the cars of CreateTraffic, elsewhere grown from records.
  std::vector<engine::Ref<LN_TrafficCar>> slots;
  std::vector<engine::Ref<LN_TrafficCar>> spawnBatch;
  int32_t clockServerMs = 0;
  double clockLocalTime = 0;
  bool clockAnchored = false;

  /// The pool of the scene, found on first use.
  static LN_TrafficPooling* Instance();

  bool IsMultiplayer() const { return isMultiplayer_; }
  bool SimpleMode() const { return simpleMode_; }
  bool SimpleTrafficReceived() const { return simpleTrafficReceived_; }
  void SetSimpleTrafficReceived(bool received) { simpleTrafficReceived_ = received; }

  void CreateTraffic();
  bool BuildTrafficChance(const std::vector<LN_TrafficCarEntry>& effectiveList);
  void InitialTrafficPlacement();
  void AnimateTraffic();
  bool FindTrafficPos(LN_TrafficCar* realignableObject, float zPos);
  bool ReAlignTraffic(LN_TrafficCar* realignableObject, float zPosition, bool isTooForward);
  bool CheckIfClipping(engine::BoxCollider* trafficCarBound, float expandZ) const;
  LN_TrafficCar* GetPooledTrafficCar(const engine::PrefabRef& prefab);
  void ReturnToPool(LN_TrafficCar* car, engine::PrefabRef sourcePrefab);
  static void Deactivate(LN_TrafficCar* car);
  engine::PrefabRef GetSourcePrefabFor(const LN_TrafficCar* car);
  engine::PrefabRef GetPrefabByCarIndex(int carIndex);
  std::vector<LN_TrafficCarEntry> GetEffectiveTrafficCarList() const;
  engine::GameObject* CreateTrafficInstance(const engine::PrefabRef& prefab, const engine::Vector3& position,
                                            const engine::Quaternion& rotation);

  // Online replication.
  void AnchorClock();
  void SyncClock();
  int32_t NetworkNowMs();
  double SecondsSince(int32_t serverMs);
  static double LocalClock();
  void StartSimpleCar(LN_TrafficCar* car);
  TrafficSpawnRecord RecordOf(const LN_TrafficCar* car) const;
  void SendSimpleSpawn(LN_TrafficCar* car, const std::shared_ptr<engine::net::RoomPlayer>& target = nullptr);
  void SendSimpleSpawnBatch(const std::vector<engine::Ref<LN_TrafficCar>>& cars,
                            const std::shared_ptr<engine::net::RoomPlayer>& target = nullptr);
  void ApplySimpleSpawn(const TrafficSpawnRecord& record);
  LN_TrafficCar* GetSlot(int slot) const;
  void SetSlot(int slot, LN_TrafficCar* car);
  void OnMasterClientSwitched(const std::shared_ptr<engine::net::RoomPlayer>& newMaster) override;
  /// The room object path of a car template: "Netplay Traffic Vehicles/" and its name.
  static std::string NetworkedPath(const engine::Prefab& prefab);
  void OnApplicationPause(bool paused) override;

  /// The main camera, kept between frames while it stays the main one.
  engine::render::Camera* MainCamera();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Recycled {
    engine::Ref<LN_TrafficCar> car;
    bool tooForward;
  };
  engine::Routine StartUp();
  LN_GamePlayHandler* GamePlayHandler();
  bool IsTwoWay();
  void PrepareCar(LN_TrafficCar* car, bool opposite) const;
  engine::PrefabRef DrawFromBag() const;
  engine::Quaternion PlacedRotation(const LN_TrafficCar* car);
  static void PutCar(LN_TrafficCar* car, const engine::Vector3& position, const engine::Quaternion& rotation);
  /// Sideways shift, direction, then the car's route (simple mode) or its reset after it found a lane.
  void SettleOnLane(LN_TrafficCar* car);
  /// The z of the frontmost player car, else of the main camera.
  float FrontZ();
  float MainCameraZ();
  void BuildPrefabsByCarIndex();
  /// Paints and announces a newly placed car outside simple mode.
  void PaintPlaced(LN_TrafficCar* car);
  void DeclareCalls();
  void OnAskData(const engine::net::NetworkMessageInfo& info);
  void OnSimpleSpawn(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void OnSimpleSpawnBatch(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void OnSimpleClear(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  /// Master-side: a recycled slot got `next` (or nothing) in place of a car that was active or not.
  void AnnounceRecycled(int slot, LN_TrafficCar* next, bool placed, bool wasActive);
  void TakeOverSimpleTraffic();
  /// Online outside simple mode: the cars are room objects shown and hidden through the hub.
  bool NetworkedMode() const { return isMultiplayer_ && !simpleMode_; }
  /// Every client builds the room's traffic cars from the car list's templates.
  void RegisterNetworkedTemplates() const;
  void AnnounceShown(LN_TrafficCar* car, const std::shared_ptr<engine::net::RoomPlayer>& target = nullptr) const;
  void AnnounceHidden(LN_TrafficCar* car, const std::shared_ptr<engine::net::RoomPlayer>& target = nullptr) const;
  void TakeOverNetworkedTraffic();

  engine::Ref<engine::render::Camera> camera_;
  int cameraFrame_ = -1;
  engine::Ref<LN_GamePlayHandler> gamePlayHandler_;
  std::vector<int> candidates_;
  std::vector<Recycled> recycled_;
  std::map<const engine::Prefab*, TrafficCarQueue<engine::Ref<LN_TrafficCar>>> _typePools;
  std::map<int, engine::PrefabRef> _prefabsByCarIndex;
  bool prefabsByCarIndexBuilt = false;
  bool isMultiplayer_ = false;
  bool simpleMode_ = false;
  bool simpleTrafficReceived_ = false;
};
