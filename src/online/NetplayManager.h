#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/RoomSettings.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/Routine.h"

/// One room property as the manager's callers pass it: key, value and whether the lobby lists it.
struct RoomPropertyTriple {
  std::string key;
  engine::net::NetworkPropertyValue value;
  bool visibleInLobby = false;
};

/// A self-contained connection manager kept across scenes: a persistent user id, rooms of five
/// whose dropped players may rejoin within 30 s, random join or create, an offline room, the
/// reconnect-and-rejoin loop after an unexpected drop, the leave request to the master client
/// and a reachability flag from periodic pings.
class NetplayManager : public engine::net::NetworkCallbacksBehaviour {
 public:
  static constexpr int SEND_RATE = 20;
  static constexpr int MAX_PLAYERS = 5;
  static constexpr int PLAYER_TTL = 30000;
  static constexpr int ROOM_TTL = 0;
  static constexpr uint8_t KickEventCode = 10;
  /// A room name that was taken is tried again under a new name this many times.
  static constexpr int MaxCreateRetries = 5;
  /// Reconnect-and-rejoin attempts after a drop before the loop gives up.
  static constexpr int MaxRejoinAttempts = 5;
  /// The address the reachability check pings.
  static constexpr const char* PingAddress = "8.8.8.8";
  /// The player's id for the multiplayer service; the sign-in stores its own, encrypted, under the same name.
  static constexpr const char* UserGuidKey = "UserGuid";

  static NetplayManager* Instance();
  static bool IsRejoined();
  static bool InternetAccess();

  std::string menuSceneName = "Menu";

  void Connect();
  void SwitchToRegion(const std::string& region, engine::GameObject* loadingScreen);
  engine::AsyncTask<void> Reconnect(bool offlineMode);
  engine::AsyncTask<bool> JoinOrCreateOnlineFreeDrive(std::vector<RoomPropertyTriple> properties);
  engine::AsyncTask<bool> JoinLobby();
  engine::AsyncTask<bool> CreateRoomOffline(std::vector<RoomPropertyTriple> properties);
  engine::AsyncTask<bool> CreateRoom(std::vector<RoomPropertyTriple> properties);
  void JoinSelectedRoom(const std::string& roomName);
  void ExitToMenu();
  void ExitLobby();
  void LoadMenu();
  /// Logs the level and loads its scene.
  static void LoadLevel(const std::string& level, bool addressable = false);
  /// The settings CreateRoom and JoinOrCreateOnlineFreeDrive make from the triples.
  static engine::net::RoomSettings BuildRoomSettings(const std::vector<RoomPropertyTriple>& properties);

  bool connected() const { return _connected; }
  bool reconnecting() const { return _reconnecting; }

  void Start() override;
  void OnDestroy() override;

  void OnConnectedToMaster() override;
  void OnDisconnected(engine::net::DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnLeftLobby() override;
  void OnCreatedRoom() override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnEvent(const engine::net::EventData& event) override;

 private:
  engine::AsyncTask<void> WaitForConnection(bool online, bool requirePeer);
  engine::Routine ReconnectRoutine();
  engine::Routine SwitchRegionRoutine(std::string region, engine::Ref<engine::GameObject> loadingScreen);
  engine::Routine LeaveRoutine();
  engine::Routine ReachabilityRoutine();
  void CreateNamedRoom(const std::string& name);

  bool _connected = false;
  bool _reconnecting = false;
  engine::net::RoomSettings _roomOptions;
  std::string _joiningRoomName;
  int createRetries_ = 0;
  bool rejoinLoopRunning_ = false;
};
