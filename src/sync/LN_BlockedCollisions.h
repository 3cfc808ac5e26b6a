#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/physics/Collider.h"

namespace engine::net {
class NetworkView;
class RoomPlayer;
}  // namespace engine::net
namespace engine::vehicle {
class VehicleController;
}

/// Makes the cars of two players pass through each other while either blocks the other, and
/// restores their collisions only once their bounds have separated.
class LN_BlockedCollisions : public engine::net::NetworkCallbacksBehaviour {
 public:
  static constexpr const char* NoHitProperty = "noHit";
  static constexpr float PublishInterval = 3;
  static constexpr float SeparationCheckInterval = 0.5f;
  static constexpr float SeparationMargin = 0.3f;
  static constexpr int MaxIds = 32;

  struct Car {
    int serial = 0;
    engine::Ref<engine::vehicle::VehicleController> controller;
    engine::Ref<engine::net::NetworkView> view;
    std::vector<engine::Ref<engine::Collider>> colliders;
  };
  /// Lower serial first, so (a, b) and (b, a) are one pair.
  using Pair = std::pair<int, int>;

  static LN_BlockedCollisions* instance;
  /// Run once after the first scene: makes the kept object when there is none.
  static void Create();

  std::vector<Car> cars;
  std::set<Pair> ignored;
  std::vector<Pair> separating;
  std::vector<std::string> publishIds;
  int nextSerial = 0;
  bool publishPending = false;
  float nextPublishAt = 0;
  float nextSeparationCheckAt = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void OnCarSpawned(engine::vehicle::VehicleController* car);
  void OnCarDestroyed(engine::vehicle::VehicleController* car);
  void RequestPublish() { publishPending = true; }
  void ApplyAll();
  void Publish();

  void OnJoinedRoom() override { publishPending = true; }
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>&) override { publishPending = true; }
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>&) override { publishPending = true; }
  void OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>& player,
                                const engine::net::NetworkPropertyTable& changed) override;

  /// Whether `blocker`'s published "noHit" holds `other`'s id.
  static bool Blocks(const engine::net::RoomPlayer* blocker, const engine::net::RoomPlayer* other);
  bool ShouldPassThrough(const Car& a, const Car& b) const;
  /// The two cars' bounds overlap, the first grown by the margin; false when either has none.
  static bool Overlap(const Car& a, const Car& b);

 private:
  void Track(engine::vehicle::VehicleController* controller);
  void SetIgnored(const Car& a, const Car& b, bool ignore);
  const Car* Find(int serial) const;

  int spawnedHandler_ = 0, destroyedHandler_ = 0, blockHandler_ = 0;
};
