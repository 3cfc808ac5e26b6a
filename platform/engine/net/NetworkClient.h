#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetworkPeer.h"
#include "engine/net/RoomPlayer.h"

namespace engine {
class GameObject;
}

namespace engine::net {

/// The game's entry point to the multiplayer service: a static facade over the game's own peer,
/// which keeps networked objects as game objects. Calls and callbacks are on the main thread;
/// requests return whether they were sent and their outcomes arrive as callbacks; a reset gives
/// a fresh, unconnected peer.
class NetworkClient {
 public:
  static bool IsConnected();
  /// Connected and able to take requests.
  static bool IsConnectedAndReady();
  static ClientState State();
  static bool InLobby();
  static bool InRoom();
  static bool OfflineMode();
  static void SetOfflineMode(bool offline);
  /// The connected region's code; empty when not connected.
  static const std::string& CloudRegion();
  static int GetPing();
  static int SendRate();
  static void SetSendRate(int perSecond);
  static int SerializationRate();
  static void SetSerializationRate(int perSecond);
  /// Every client loads the scene the master client loads.
  static bool AutomaticallySyncScene();
  static void SetAutomaticallySyncScene(bool sync);

  /// The settings the client connects with; changes stay for later connections.
  static ConnectionSettings& Settings();
  static bool ConnectUsingSettings();
  static bool ConnectUsingSettings(const ConnectionSettings& settings);
  static void Disconnect();
  static bool Reconnect();
  static bool ReconnectAndRejoin();

  static bool JoinLobby();
  static bool LeaveLobby();
  static bool CreateRoom(std::string_view name, const RoomSettings& settings);
  static bool JoinRoom(std::string_view name, std::string_view password = "");
  static bool RejoinRoom(std::string_view name);
  static bool JoinRandomRoom(const NetworkPropertyTable& expected = {}, int maxPlayers = 0);
  static bool JoinRandomOrCreateRoom(const NetworkPropertyTable& expected, int maxPlayers, std::string_view name,
                                     const RoomSettings& settings);
  static bool LeaveRoom(bool becomeInactive = false);

  /// The room the client is in; null outside a room.
  static std::shared_ptr<NetworkRoom> CurrentRoom();
  /// The local player; never null (actor number RoomPlayer::NoActor outside a room).
  static std::shared_ptr<RoomPlayer> LocalPlayer();
  static std::vector<std::shared_ptr<RoomPlayer>> PlayerList();
  static std::vector<std::shared_ptr<RoomPlayer>> PlayerListOthers();
  static bool IsMasterClient();
  static bool SetMasterClient(const std::shared_ptr<RoomPlayer>& player);
  static bool CloseConnection(const std::shared_ptr<RoomPlayer>& player);
  static bool DestroyPlayerObjects(int actorNumber);
  static bool RaiseEvent(uint8_t code, const NetworkValue& content, const RaiseEventOptions& options = {});
  /// The master client loads a scene for the whole room (clients that sync scenes follow).
  static bool LoadLevel(std::string_view scene);
  /// The local player's nickname.
  static const std::string& Nickname();
  /// Sets the local nickname; in a room every client sees the change.
  static void SetNickname(std::string_view nickname);

  /// Builds a network prefab (NetworkPrefabPool) on every client; null when not in a room.
  static GameObject* Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                 const NetworkArgs& data = {});
  /// The master builds an object the room keeps after the master leaves (the master runs it).
  static GameObject* InstantiateRoomObject(std::string_view prefab, const Vector3& position,
                                           const Quaternion& rotation, const NetworkArgs& data = {});
  /// Destroys a networked object on every client.
  static bool Destroy(int viewId);

  /// Server time in ms; wraps around the int32 range.
  static int32_t ServerTimestamp();
  /// Server time in s.
  static double ServerTime();

  static void AddCallbackTarget(NetworkCallbacks* target);
  static void RemoveCallbackTarget(NetworkCallbacks* target);

  /// The peer behind the facade (created on first use).
  static NetworkPeer& Peer();
};

}  // namespace engine::net
