#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/ConnectionSettings.h"
#include "engine/net/DisconnectCause.h"
#include "engine/net/NetMessage.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkMessageInfo.h"
#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkStream.h"
#include "engine/net/NetworkValue.h"
#include "engine/net/RoomPlayer.h"
#include "engine/net/RoomSettings.h"
#include "engine/net/RpcTarget.h"
#include "engine/net/ServerRegion.h"

namespace engine {
class GameObject;
struct Prefab;
}

namespace engine::net {

class NetworkView;

/// One client of the multiplayer service: its connection, its local player and, in a room, the
/// room as it sees it. The game's own client sits behind the static NetworkClient and keeps its
/// networked objects as game objects; further peers (scripted players) keep only records of
/// their views and hand calls and streams to listeners.
/// Requests return whether they were sent; their outcomes arrive as callbacks.
class NetworkPeer : public std::enable_shared_from_this<NetworkPeer> {
 public:
  /// A client gives up on a server that has not answered for this long (s).
  static constexpr double ConnectTimeout = 10.0;
  /// The ping of a region that did not answer (ms).
  static constexpr int FailedPing = 9999;  // the same as RegionProbe::FailedPing
  /// The client's own preference in which it caches its best region: "code;ping".
  static constexpr const char* BestRegionCacheKey = "NetworkBestRegion";

  /// A new peer, not connected, with a local player that is in no room. Only a peer that
  /// `hostsObjects` builds game objects for networked instantiations.
  static std::shared_ptr<NetworkPeer> Create(bool hostsObjects = false);
  ~NetworkPeer();

  NetworkPeer(const NetworkPeer&) = delete;
  NetworkPeer& operator=(const NetworkPeer&) = delete;

  // Connection state.
  ClientState State() const { return state_; }
  /// Connected to a server of the service (or in offline mode).
  bool IsConnected() const;
  /// Connected and able to take requests (no connect, join or leave under way).
  bool IsConnectedAndReady() const;
  /// Never connected, or the last connection is fully closed.
  bool IsFullyDisconnected() const;
  bool InLobby() const { return state_ == ClientState::JoinedLobby; }
  bool InRoom() const { return state_ == ClientState::Joined && currentRoom_ != nullptr; }
  bool OfflineMode() const { return offlineMode_; }
  /// Offline mode on: the client acts as if connected to a master server of its own, rooms are
  /// local; off: back to disconnected.
  void SetOfflineMode(bool offline);
  /// The region of the master server; empty when there is none.
  const std::string& CloudRegion() const { return region_; }
  /// Round trip to the current server (ms).
  int GetPing() const;
  /// The name server's region list as the client kept it after the callbacks filtered it.
  const std::vector<ServerRegion>& Regions() const { return regions_; }

  // Rates and scene synchronisation.
  int SendRate() const { return sendRate_; }
  void SetSendRate(int perSecond);
  int SerializationRate() const { return serializationRate_; }
  void SetSerializationRate(int perSecond);
  bool AutomaticallySyncScene() const { return syncScene_; }
  void SetAutomaticallySyncScene(bool sync) { syncScene_ = sync; }

  // Connecting.
  /// The settings the client connects with when given none; changes stay for later connections.
  ConnectionSettings& Settings() { return settings_; }
  bool ConnectUsingSettings();
  bool ConnectUsingSettings(const ConnectionSettings& settings);
  bool ConnectToRegion(std::string_view code);
  /// Closes the connection; "disconnected" follows with ClientLogic.
  void Disconnect();
  /// Connects again to the last master server; false when there was none or a connection is open.
  bool Reconnect();
  /// Connects again and rejoins the last room; false when there was no room or a connection is open.
  bool ReconnectAndRejoin();
  /// The user id the client authenticates with (empty: the service gives one).
  const std::string& AuthUserId() const { return settings_.userId; }
  void SetAuthUserId(std::string_view id) { settings_.userId = std::string(id); }
  /// Lets the master client close other players' connections.
  void SetEnableCloseConnection(bool enable) { enableCloseConnection_ = enable; }

  // Lobby.
  bool JoinLobby();
  bool LeaveLobby();

  // Rooms.
  /// An empty name lets the service choose one.
  bool CreateRoom(std::string_view name, const RoomSettings& settings);
  /// `password` is checked by the service against the room's own.
  bool JoinRoom(std::string_view name, std::string_view password = "");
  bool RejoinRoom(std::string_view name);
  /// Joins the fullest open room whose properties equal `expected` (fill-room order).
  bool JoinRandomRoom(const NetworkPropertyTable& expected = {}, int maxPlayers = 0);
  /// The same, creating a room with `settings` when none matches (an empty name lets the service choose).
  bool JoinRandomOrCreateRoom(const NetworkPropertyTable& expected, int maxPlayers, std::string_view name,
                              const RoomSettings& settings);
  /// Leaves the room; `becomeInactive` keeps the player's place for a rejoin within the room's player TTL.
  bool LeaveRoom(bool becomeInactive = false);
  /// The room the peer is in; null outside a room.
  std::shared_ptr<NetworkRoom> CurrentRoom() const { return currentRoom_; }
  /// Every player of the room, by actor number; only the local player outside a room.
  std::vector<std::shared_ptr<RoomPlayer>> PlayerList() const;
  std::vector<std::shared_ptr<RoomPlayer>> PlayerListOthers() const;
  bool IsMasterClient() const { return localPlayer_->isMasterClient_; }
  /// The master client hands its role to another active player.
  bool SetMasterClient(const std::shared_ptr<RoomPlayer>& player);
  /// The master client closes a player's connection (needs SetEnableCloseConnection).
  bool CloseConnection(const std::shared_ptr<RoomPlayer>& player);
  /// Destroys every networked object the player owns, on every client (own objects, or the master's right).
  bool DestroyPlayerObjects(int actorNumber);
  bool RaiseEvent(uint8_t code, const NetworkValue& content, const RaiseEventOptions& options = {});
  /// The master client loads a scene and every client of the room that syncs scenes follows, later
  /// joiners too. Outside a room it only loads the scene. While a client loads a scene for the room,
  /// the room's messages wait and reach the new scene once it is loaded, in the order they came.
  bool LoadLevel(std::string_view scene);
  /// The scene the master last loaded for the room; empty when none.
  const std::string& RoomScene() const { return roomScene_; }

  // Server clock.
  /// Server time in ms; wraps around the int32 range.
  int32_t ServerTimestamp() const;
  /// Server time in s, in [0, 2^32 ms).
  double ServerTime() const;

  // The local player.
  /// The peer's own player; never null.
  const std::shared_ptr<RoomPlayer>& LocalPlayer() const { return localPlayer_; }
  /// The name the local player shows to others.
  const std::string& Nickname() const { return localPlayer_->nickname_; }
  /// Sets the local player's name; in a room it is published as property RoomPlayer::NicknameKey.
  void SetNickname(std::string_view nickname);
  /// Changes a player's custom properties; outside a room only the local copy changes.
  /// Returns whether the request was made.
  bool SetPlayerProperties(RoomPlayer& player, const NetworkPropertyTable& properties);

  // Networked objects.
  /// Builds the named network prefab at the pose on every client; returns the local object (null
  /// when the peer keeps no objects, is in no room, or the prefab is unknown).
  GameObject* Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                          const NetworkArgs& data = {});
  /// The same for a peer that keeps no objects: returns the new view id (0 on failure).
  /// The master builds an object the room keeps when the master leaves: owned by nobody, run by
  /// whoever is master. Null (or 0 for the view form) when this client is not the master.
  GameObject* InstantiateRoomObject(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                    const NetworkArgs& data = {});
  int InstantiateRoomObjectView(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                const NetworkArgs& data = {});
  int InstantiateView(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                      const NetworkArgs& data = {});
  /// Destroys a networked object on every client (its controller or the master client may).
  bool Destroy(int viewId);
  bool SendRpc(int viewId, std::string_view method, RpcTarget target, const NetworkArgs& args = {});
  bool SendRpcTo(int viewId, std::string_view method, int actorNumber, const NetworkArgs& args = {});
  bool TransferOwnership(int viewId, int actorNumber);
  bool RequestOwnership(int viewId);
  /// Views this peer knows, by id.
  std::vector<int> ViewIds() const;
  bool HasView(int viewId) const { return views_.count(viewId) > 0; }
  int ViewOwner(int viewId) const;
  int ViewController(int viewId) const;
  bool ViewIsMine(int viewId) const;
  const NetworkArgs* ViewData(int viewId) const;
  const std::string* ViewPrefab(int viewId) const;
  /// The view component this client keeps for the id; null when it keeps none.
  NetworkView* FindView(int viewId) const;

  /// For a peer without objects: what its view writes each serialisation tick.
  using ViewWriter = std::function<void(NetworkStream& stream)>;
  void SetViewWriter(int viewId, ViewWriter writer);
  /// For a peer without objects: remote calls and streams as they arrive.
  using RpcListener = std::function<void(int viewId, const std::string& method, const NetworkArgs& args,
                                         const NetworkMessageInfo& info)>;
  using StreamListener = std::function<void(int viewId, NetworkStream& stream, const NetworkMessageInfo& info)>;
  void SetRpcListener(RpcListener listener) { rpcListener_ = std::move(listener); }
  void SetStreamListener(StreamListener listener) { streamListener_ = std::move(listener); }

  // Callback targets.
  void AddCallbackTarget(NetworkCallbacks* target);
  void RemoveCallbackTarget(NetworkCallbacks* target);

  // Used by the service, rooms, players and views.
  int ConnectionId() const { return connection_; }
  void Tick(double now);
  void Receive(const NetMessage& message);
  void RegisterSceneView(NetworkView& view);
  void UnregisterView(NetworkView& view);
  void SendRoomProperties(NetworkRoom& room, const NetworkPropertyTable& properties);
  void SendRoomFlags(NetworkRoom& room);
  /// Runs a remote call arriving for a view here (also the sender's own copy of All).
  void DeliverRpc(int viewId, const std::string& method, const NetworkArgs& args, const NetworkMessageInfo& info);

 private:
  struct ViewEntry {
    /// The first view id of the object the view belongs to.
    int baseId = 0;
    int owner = 0;
    int creator = 0;
    std::string prefab;
    NetworkArgs data;
    Ref<NetworkView> view;
    ViewWriter writer;
    std::vector<uint8_t> lastSent;
  };

  explicit NetworkPeer(bool hostsObjects) : hostsObjects_(hostsObjects) {}

  double Now() const;
  void Send(NetMessage message);
  void Post(NetMessage message);
  void Flush();
  void Notify(const std::function<void(NetworkCallbacks&)>& call);
  void ConnectNameServer();
  void ConnectMaster(const std::string& region);
  void PickRegion();
  void FinishDisconnect(DisconnectCause cause);
  void EnterRoom(const NetMessage& message);
  void ClearRoom();
  std::shared_ptr<RoomPlayer> AddRemotePlayer(const NetMemberInfo& member);
  void ApplyPlayerTable(RoomPlayer& player, std::span<const uint8_t> bytes, int sender);
  void SetMaster(int actor);
  void WarnMalformed(int sender, std::string_view what);
  std::shared_ptr<RoomPlayer> PlayerByActor(int actor) const;
  bool ActorIsActive(int actor) const;
  NetworkMessageInfo InfoFrom(int sender, int32_t timestamp, int viewId) const;
  int NextViewId();
  int CreateView(std::string_view prefab, const Vector3& position, const Quaternion& rotation, const NetworkArgs& data,
                 GameObject** built, bool roomObject = false);
  void OnInstantiate(const NetMessage& message);
  GameObject* BuildViews(const Prefab& prefab, int id, int owner, const std::string& prefabName, const NetworkArgs& data,
                         const Vector3& position, const Quaternion& rotation, int& assigned);
  void OnDestroyView(int viewId);
  void OnSerialize(const NetMessage& message);
  void OnOwnership(const NetMessage& message);
  void OnRpc(const NetMessage& message);
  void OnEvent(const NetMessage& message);
  void SerializeViews();
  void ReceiveConnection(const NetMessage& message);
  void ReceiveRoom(const NetMessage& message);
  void ApplyRoom(const NetMessage& message);
  void ApplyOwners(const std::vector<std::pair<int, int>>& owners);
  void OfflineCreateRoom(std::string_view name, const RoomSettings& settings);
  /// Moves to Joining when the client may ask for a room; false otherwise.
  bool StartJoining();
  void FollowScene(const std::string& scene);
  /// Loads the scene on the room's behalf and holds the room's messages until it is loaded.
  void LoadForRoom(const std::string& scene);
  void OnSceneLoaded(const std::string& scene);
  bool Holding() const { return !loadingScene_.empty() || !held_.empty(); }
  void ReleaseHeld();
  void DropHeld();

  bool hostsObjects_ = false;
  std::shared_ptr<RoomPlayer> localPlayer_;
  std::shared_ptr<NetworkRoom> currentRoom_;
  ClientState state_ = ClientState::PeerCreated;
  bool offlineMode_ = false;
  int connection_ = 0;
  ConnectionSettings settings_;
  ConnectionSettings attempt_;
  std::string region_;
  std::string lastRegion_;
  int ping_ = 0;
  int stateBeforeJoin_ = 0;
  std::map<std::pair<int, int>, int32_t> lastStreamSequence_;  // (view, sender)
  int32_t streamSequence_ = 0;
  bool joinedOffline_ = false;
  std::string roomScene_;
  /// The scene being loaded for the room; empty when none. Room messages wait in `held_` meanwhile.
  std::string loadingScene_;
  std::deque<std::function<void()>> held_;
  int sceneLoadedHandler_ = 0;
  std::vector<ServerRegion> regions_;
  std::optional<double> pickRegionAt_;
  double deadline_ = 0;
  bool awaitingServer_ = false;
  std::optional<DisconnectCause> pendingDisconnect_;
  std::string lastRoom_;
  bool rejoinAfterConnect_ = false;
  bool enableCloseConnection_ = false;
  int sendRate_ = 30;
  int serializationRate_ = 10;
  bool syncScene_ = false;
  double nextSendAt_ = 0;
  double nextSerializeAt_ = 0;
  std::vector<NetMessage> outbox_;
  std::vector<NetworkCallbacks*> targets_;
  std::map<int, ViewEntry> views_;
  // Prefab names already reported missing: a name is logged once, however many copies arrive.
  std::set<std::string> unknownPrefabs_;
  // Calls for views this client does not have, already reported.
  std::set<std::pair<int, std::string>> unknownCalls_;
  int lastViewNumber_ = 0;
  std::set<int> warnedSenders_;
  RpcListener rpcListener_;
  StreamListener streamListener_;
};

}  // namespace engine::net
