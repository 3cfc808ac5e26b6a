#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/NetworkMessageInfo.h"
#include "engine/net/NetworkValue.h"
#include "engine/net/RoomPlayer.h"
#include "engine/tasks/Routine.h"

namespace engine {
class GameObject;
namespace net {
class NetworkView;
}
}  // namespace engine

/// The in-room hub of an online race, kept across scene loads: carries a spawned car's
/// announcement, the master's traffic show and hide orders and the room-wide fade-and-teleport
/// to the other players, and applies what they send. It decides nothing itself.
class LN_NetplayHandler : public engine::net::NetworkCallbacksBehaviour {
 public:
  /// The view id the hub's object carries in the menu scene, the same on every client.
  static constexpr int SceneViewId = 10;
  /// Seconds between the last car's teleport order and the order to open the screens.
  static constexpr float OpenDelay = 0.3f;

  /// The kept hub; none when no menu made one or a single-player race destroyed it.
  static LN_NetplayHandler* Instance();

  /// Another player's car was announced; the argument is its view id.
  static engine::StaticEvent<int> OnNetworkPlayerSpawned;
  /// The winner's car view id. Nothing raises it; the results panel may listen.
  static engine::StaticEvent<int> OnNetworkPlayerWon;

  /// Makes this hub the Instance and keeps its object across scene loads.
  void SetInstance();

  /// Announces the local car to every other player, kept for players who join later.
  void NetworkPlayerSpawned(engine::net::NetworkView* spawnedPlayer);
  void NetworkPlayerWon(engine::net::NetworkView* wonPlayer);
  /// Master: shows a networked traffic car to `target`, or to every other player when none.
  void EnableTrafficvehicle(engine::GameObject* vehicle, uint8_t modelIndex, const engine::Vector3& position,
                            const std::shared_ptr<engine::net::RoomPlayer>& target = nullptr);
  /// Master: hides a networked traffic car for `target`, or for every other player when none.
  void DisableTrafficvehicle(engine::GameObject* vehicle,
                             const std::shared_ptr<engine::net::RoomPlayer>& target = nullptr);
  /// Master: tells the player who controls a car where to put it.
  void TeleportPlayer(const engine::Vector3& position, const std::shared_ptr<engine::net::RoomPlayer>& target);
  /// Master: every screen, this one included, starts fading to black.
  void StartClose();
  /// Master: teleports every car, then opens every screen OpenDelay seconds later.
  void TeleportAndOpen();

  void Awake() override;
  void OnDestroy() override;
  void OnLeftRoom() override;

 private:
  /// The hub has a view and the view a controlling player (false outside a room).
  bool CanTalk() const;

  engine::Routine StartTeleportAndOpen();
  engine::Routine DeactivateAndDestroy();

  void NetworkPlayerSpawnedRPC(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void EnableTrafficvehicleRPC(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void DisableTrafficvehicleRPC(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void TeleportPlayerRPC(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void StartCloseRPC(const engine::net::NetworkMessageInfo& info);
  void TeleportAndOpenRPC(const engine::net::NetworkMessageInfo& info);
  /// Moves the race's local car to `position`, facing +z, without counting the jump as driven.
  static void TeleportLocalCar(const engine::Vector3& position);
};
