/*
 * Holds the connection to the multiplayer service across scenes and turns requests into rooms.
 * Start claims the single instance and connects; the async methods use WaitForConnection to hold
 * back until the client is ready and OnConnectedToMaster has set _connected, then create a room,
 * join one or enter the lobby. The callbacks keep that flag current, retry taken room names and
 * start ReconnectRoutine after an unexpected drop. The instance and the rejoin and reachability
 * flags sit in file-level state, which the static getters read. The async tasks hold a Ref to the
 * manager and check it after waiting, since it may be destroyed meanwhile.
 */
#include "online/NetplayManager.h"

#include <algorithm>
#include <memory>

#include "community/VoteKickRules.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/net/InternetPing.h"
#include "engine/net/NetworkClient.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/YieldInstructions.h"

using engine::Debug;
using engine::net::ClientState;
using engine::net::DisconnectCause;
using engine::net::NetworkClient;

namespace {

struct ManagerState {
  engine::Ref<NetplayManager> instance;
  bool isRejoined = false;
  bool internetAccess = false;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

// The state is static and would outlive a reset, so this hook puts it back to no instance and both
// flags false.
const bool registered = engine::OnReset([] { State() = ManagerState(); });

// A version-4 GUID in its 36-character hyphenated form.
std::string NewGuid() {
  static constexpr char digits[] = "0123456789abcdef";
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12. Digit 12 is the version,
    // fixed at 4; digit 16 is the variant, 8 to b: a drawn 13 becomes 8 + (13 & 3) = 9.
    if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
    int digit = engine::Random::Range(0, 16);
    if (i == 12) digit = 4;
    if (i == 16) digit = 8 + (digit & 3);
    guid += digits[digit];
  }
  return guid;
}

bool Connected() { return NetworkClient::IsConnected(); }

}  // namespace

NetplayManager* NetplayManager::Instance() { return State().instance.get(); }
bool NetplayManager::IsRejoined() { return State().isRejoined; }
bool NetplayManager::InternetAccess() { return State().internetAccess; }

void NetplayManager::Start() {
  // A second manager only makes sure that the shared client is connecting, then destroys itself;
  // the first one keeps the instance and its running routines.
  if (State().instance) {
    Connect();
    engine::Object::Destroy(gameObject());
    return;
  }
  State().instance = engine::Ref<NetplayManager>(this);
  engine::Object::DontDestroyOnLoad(gameObject());
  Connect();
  StartCoroutine(ReachabilityRoutine());
  auto& peer = NetworkClient::Peer();
  peer.SetEnableCloseConnection(true);
  NetworkClient::SetAutomaticallySyncScene(false);
  NetworkClient::SetSendRate(SEND_RATE);
  NetworkClient::SetSerializationRate(15);
  // Keeping the connection for 60 s in the background is the client's own affair headless.
}

void NetplayManager::OnDestroy() {
  // A duplicate destroyed by Start must not clear the slot of the manager that stays.
  if (State().instance.get() == this) State().instance.reset();
}

void NetplayManager::Connect() {
  if (Connected()) return;
  Debug::Log("Connecting to server...");
  // The id is made on first use and saved before connecting, so later sessions present the same
  // one. It has to be set on the peer before ConnectUsingSettings.
  std::string id = engine::PlayerPrefs::GetString(NetplayManager::UserGuidKey);
  if (id.empty()) {
    id = NewGuid();
    engine::PlayerPrefs::SetString(NetplayManager::UserGuidKey, id);
    engine::PlayerPrefs::Save();
  }
  NetworkClient::Peer().SetAuthUserId(id);
  NetworkClient::ConnectUsingSettings();
}

void NetplayManager::SwitchToRegion(const std::string& region, engine::GameObject* loadingScreen) {
  if (loadingScreen) loadingScreen->SetActive(true);
  StartCoroutine(SwitchRegionRoutine(region, engine::Ref<engine::GameObject>(loadingScreen)));
}

engine::AsyncTask<void> NetplayManager::Reconnect(bool offlineMode) {
  if (!Connected()) co_return;
  engine::Ref<NetplayManager> self(this);
  // Set before Disconnect, so that OnDisconnected takes the drop as intended and starts no rejoin
  // loop; OnConnectedToMaster clears it.
  _reconnecting = true;
  NetworkClient::Disconnect();
  while (self && (Connected() || self->_connected)) co_await engine::Task::Delay(0.1f, engine::DelayType::Realtime);
  if (!self) co_return;
  // Reached once both the client and the flag that OnDisconnected clears say the old connection is
  // gone, so the mode doesn't change under a live connection.
  NetworkClient::SetOfflineMode(offlineMode);
  if (!offlineMode) NetworkClient::ConnectUsingSettings();
}

// Polls every 0.1 s of real time, so a stopped game clock doesn't stall it. With online true it
// starts a connection whenever the peer is fully down; with online false it only waits, and leaves
// the first loop if the peer is down in offline mode. The last loop then waits for _connected in
// either case.
engine::AsyncTask<void> NetplayManager::WaitForConnection(bool online, bool requirePeer) {
  engine::Ref<NetplayManager> self(this);
  auto& peer = NetworkClient::Peer();
  while (self && !(NetworkClient::IsConnectedAndReady() && (!requirePeer || !peer.IsFullyDisconnected()))) {
    // Makes the last loop wait for a fresh OnConnectedToMaster instead of accepting a flag left
    // from an earlier connection.
    self->_connected = false;
    if (peer.IsFullyDisconnected()) {
      if (online) {
        NetworkClient::ConnectUsingSettings();
      } else if (NetworkClient::OfflineMode()) {
        break;
      }
    }
    co_await engine::Task::Delay(0.1f, engine::DelayType::Realtime);
  }
  while (self && !self->_connected) co_await engine::Task::Delay(0.1f, engine::DelayType::Realtime);
}

engine::net::RoomSettings NetplayManager::BuildRoomSettings(const std::vector<RoomPropertyTriple>& properties) {
  engine::net::RoomSettings settings;
  settings.visible = true;
  settings.open = true;
  settings.emptyRoomTtl = ROOM_TTL;
  settings.cleanupCacheOnLeave = true;
  settings.maxPlayers = MAX_PLAYERS;
  settings.playerTtl = PLAYER_TTL;
  settings.publishUserId = true;
  settings.masterOnlyProperties = {std::string(Moderation::VoteKickRules::KickedProperty)};
  for (const auto& p : properties) {
    settings.customProperties.Set(p.key, p.value);
    // Each triple becomes a room property, but only the keys marked visible are also listed for
    // the lobby.
    if (p.visibleInLobby) settings.lobbyProperties.push_back(p.key);
  }
  return settings;
}

engine::AsyncTask<bool> NetplayManager::JoinOrCreateOnlineFreeDrive(std::vector<RoomPropertyTriple> properties) {
  engine::Ref<NetplayManager> self(this);
  if (NetworkClient::OfflineMode()) {
    Debug::LogError("Error entering lobby, offline mode is 'on' now");
  } else {
    co_await WaitForConnection(true, false);
    if (!self) co_return false;
  }
  auto settings = BuildRoomSettings(properties);
  State().isRejoined = false;
  // The same properties go in twice: as the match a random room has to meet, and inside the
  // settings for the room created when none does.
  co_return NetworkClient::JoinRandomOrCreateRoom(settings.customProperties, 0, "", settings);
}

engine::AsyncTask<bool> NetplayManager::JoinLobby() {
  engine::Ref<NetplayManager> self(this);
  Debug::Log("Entering lobby...");
  State().isRejoined = false;
  // Has to be off before the wait, because WaitForConnection(true, true) insists on a live peer.
  NetworkClient::SetOfflineMode(false);
  co_await WaitForConnection(true, true);
  if (!self) co_return false;
  co_return NetworkClient::JoinLobby();
}

engine::AsyncTask<bool> NetplayManager::CreateRoomOffline(std::vector<RoomPropertyTriple> properties) {
  engine::Ref<NetplayManager> self(this);
  if (Connected() && !NetworkClient::OfflineMode()) {
    NetworkClient::Disconnect();
    while (Connected()) co_await engine::Task::Delay(0.1f, engine::DelayType::Realtime);
    if (!self) co_return false;
  }
  // Switched on after the online connection has ended and before CreateRoom, which reads the mode
  // and then calls WaitForConnection(false, false), so no server connection is started.
  NetworkClient::SetOfflineMode(true);
  State().isRejoined = false;
  co_return co_await CreateRoom(std::move(properties));
}

engine::AsyncTask<bool> NetplayManager::CreateRoom(std::vector<RoomPropertyTriple> properties) {
  engine::Ref<NetplayManager> self(this);
  co_await WaitForConnection(!NetworkClient::OfflineMode(), !NetworkClient::OfflineMode());
  if (!self) co_return false;
  // Kept in a member because OnCreateRoomFailed tries again with the same settings under another
  // name. The retry count starts over with each request.
  _roomOptions = BuildRoomSettings(properties);
  createRetries_ = 0;
  co_return NetworkClient::CreateRoom(NetworkClient::Nickname(), _roomOptions);
}

void NetplayManager::CreateNamedRoom(const std::string& name) { NetworkClient::CreateRoom(name, _roomOptions); }

void NetplayManager::JoinSelectedRoom(const std::string& roomName) {
  // Remembered so that OnJoinRoomFailed can rejoin this room if the player is still held there as
  // inactive.
  _joiningRoomName = roomName;
  State().isRejoined = false;
  NetworkClient::JoinRoom(roomName);
}

void NetplayManager::ExitToMenu() { StartCoroutine(LeaveRoutine()); }

void NetplayManager::ExitLobby() {
  if (!NetworkClient::OfflineMode()) NetworkClient::LeaveLobby();
}

void NetplayManager::LoadMenu() { LoadLevel(menuSceneName); }

void NetplayManager::LoadLevel(const std::string& level, bool) {
  Debug::Log("Loading level \"" + level + "\"");
  // Scene changes go through the menu and the room; this manager only says where it would go.
  Debug::LogWarning("NOT IMPLEMENTED YET");
}

void NetplayManager::OnConnectedToMaster() {
  _connected = true;
  _reconnecting = false;
  Debug::Log("Connected to server");
}

void NetplayManager::OnDisconnected(DisconnectCause cause) {
  _connected = false;
  Debug::Log(engine::Format("Disconnected cause: {0}", std::string(engine::net::NameOf(cause))));
  // An end caused by the client's own logic, by a disconnect message or by Reconnect is intended
  // and must not start the rejoin loop.
  if (cause == DisconnectCause::ClientLogic || cause == DisconnectCause::DisconnectMessage || _reconnecting) return;
  // One loop at a time: its own failed attempts end in disconnects too, and it backs off on them.
  if (rejoinLoopRunning_) return;
  StartCoroutine(ReconnectRoutine());
}

void NetplayManager::OnJoinedLobby() { Debug::Log("Joined to lobby"); }
void NetplayManager::OnLeftLobby() { Debug::Log("Exited to lobby"); }
void NetplayManager::OnCreatedRoom() { Debug::Log("Created room"); }
void NetplayManager::OnJoinedRoom() { Debug::Log("Joined room"); }

void NetplayManager::OnLeftRoom() {
  Debug::Log("Exited room");
  // Stays false until OnConnectedToMaster comes again, so WaitForConnection holds back new
  // requests between leaving a room and being back on the master server.
  _connected = false;
  State().isRejoined = false;
}

void NetplayManager::OnCreateRoomFailed(int code, const std::string& message) {
  // Only a taken name is worth another try; anything else would fail the same way again.
  if (code != engine::net::RoomError::NameTaken || createRetries_ >= MaxCreateRetries) {
    Debug::LogError(engine::Format("{0}: {1}", code, message));
    return;
  }
  ++createRetries_;
  // A taken "Racer" may become "Racer 42". With five retries allowed, the sixth refusal in a row
  // is logged instead.
  CreateNamedRoom(engine::Format("{0} {1}", NetworkClient::Nickname(), engine::Random::Range(0, 100)));
}

void NetplayManager::OnJoinRoomFailed(int code, const std::string& message) {
  // The room still holds this player's place from an earlier drop, so it is taken back by a rejoin
  // rather than another join.
  if (code == engine::net::RoomError::FoundInactive) {
    State().isRejoined = true;
    NetworkClient::RejoinRoom(_joiningRoomName);
    return;
  }
  Debug::LogError(engine::Format("{0}: {1}", code, message));
}

void NetplayManager::OnEvent(const engine::net::EventData& event) {
  // The master's half of LeaveRoutine: a client that wants to leave sends this event and the
  // master closes its connection. The player comes from the event's sender, so a request concerns
  // only the one who sent it.
  if (event.code != KickEventCode || !NetworkClient::IsMasterClient()) return;
  auto room = NetworkClient::CurrentRoom();
  auto sender = room ? room->GetPlayer(event.sender) : nullptr;
  if (sender && !sender->IsLocal()) NetworkClient::CloseConnection(sender);
}

engine::Routine NetplayManager::ReconnectRoutine() {
  // While set, OnDisconnected starts no second loop. Each way out below has to clear it, or later
  // drops would no longer be answered.
  rejoinLoopRunning_ = true;
  auto& peer = NetworkClient::Peer();
  while (!peer.IsFullyDisconnected()) {
    Debug::Log("Waiting for client to be fully disconnected..");
    co_yield engine::WaitForSeconds(0.2f);
  }
  Debug::Log("Client is disconnected!");
  for (int attempt = 1; attempt <= MaxRejoinAttempts; ++attempt) {
    // False means that no rejoin attempt is under way, so the loop ends after one plain Reconnect,
    // which doesn't ask for the room.
    if (!NetworkClient::ReconnectAndRejoin()) {
      if (NetworkClient::Reconnect()) Debug::Log("Successful reconnected!");
      State().isRejoined = true;
      rejoinLoopRunning_ = false;
      co_return;
    }
    float nextReport = engine::Time::realtimeSinceStartup() + 2;
    // An attempt ends in one of three ways: in the room, disconnected, or on the master server
    // without the room. Only the disconnected case goes on to another attempt.
    while (!NetworkClient::InRoom() && peer.State() != ClientState::Disconnected &&
           peer.State() != ClientState::ConnectedToMasterServer) {
      if (engine::Time::realtimeSinceStartup() >= nextReport) {
        Debug::Log(engine::Format("Client state: {0}", std::string(engine::net::NameOf(peer.State()))));
        nextReport += 2;
      }
      co_yield nullptr;
    }
    if (NetworkClient::InRoom()) {
      Debug::Log("Successful reconnected and joined!");
      State().isRejoined = true;
      rejoinLoopRunning_ = false;
      co_return;
    }
    if (peer.State() == ClientState::ConnectedToMasterServer) {
      // Back on the master server but the room would not take us again.
      Debug::LogWarning("[NetplayManager] Reconnected, but the room could not be rejoined.");
      _connected = true;
      State().isRejoined = true;
      rejoinLoopRunning_ = false;
      co_return;
    }
    // The pause doubles: 1, 2, 4, 8 and 16 s after attempts 1 to 5. The 30 s cap would first
    // matter at attempt 6, where 1 << 5 is 32.
    co_yield engine::WaitForSecondsRealtime(std::min(static_cast<float>(1 << (attempt - 1)), 30.0f));
  }
  rejoinLoopRunning_ = false;
  Debug::LogError(engine::Format("[NetplayManager] Gave up reconnecting after {0} attempts.", MaxRejoinAttempts));
}

engine::Routine NetplayManager::SwitchRegionRoutine(std::string region, engine::Ref<engine::GameObject> loadingScreen) {
  NetworkClient::Disconnect();
  if (loadingScreen) loadingScreen->SetActive(true);
  co_yield engine::WaitWhile([] { return Connected(); });
  // Changed between the end of the old connection and ConnectUsingSettings, so that the new
  // connection is the one to use it.
  NetworkClient::Settings().fixedRegion = region;
  NetworkClient::SetOfflineMode(false);
  NetworkClient::ConnectUsingSettings();
  if (loadingScreen) loadingScreen->SetActive(true);
  co_yield engine::WaitUntil([this] { return Connected() && _connected; });
  if (loadingScreen) loadingScreen->SetActive(true);
  // The shared pointer lets the polled lambda hold the task across yields until it completes.
  auto joined = std::make_shared<engine::AsyncTask<bool>>(JoinLobby());
  auto lobbyJoined = [joined] { return joined->IsCompleted(); };
  co_yield engine::WaitUntil(lobbyJoined);
  // Hidden once the task completes, whether or not the lobby was entered.
  if (loadingScreen) loadingScreen->SetActive(false);
}

engine::Routine NetplayManager::LeaveRoutine() {
  NetworkClient::DestroyPlayerObjects(NetworkClient::LocalPlayer()->ActorNumber());
  // The master cannot ask itself to be let go; it leaves the room as any client offline does.
  if (!NetworkClient::OfflineMode() && NetworkClient::InRoom() && !NetworkClient::IsMasterClient()) {
    engine::net::RaiseEventOptions options;
    options.receivers = engine::net::EventReceivers::MasterClient;
    NetworkClient::RaiseEvent(KickEventCode, {}, options);
    co_yield engine::WaitUntil([] { return !NetworkClient::CurrentRoom(); });
  }
  // Still true for the master client and for offline play, which skip the request above and leave
  // the room themselves.
  if (NetworkClient::CurrentRoom()) {
    NetworkClient::LeaveRoom();
    co_yield engine::WaitUntil([] { return !NetworkClient::CurrentRoom(); });
  }
  LoadLevel(menuSceneName);
}

// Repeats pings with a second's rest between them. An answer within 4 s sets the flag; no answer
// after 7 s, or a device without a network, clears it. An answer after 5 s falls between the two
// and leaves the flag as it was, so one slow ping doesn't flip it.
engine::Routine NetplayManager::ReachabilityRoutine() {
  double lastSuccess = 0;
  for (;;) {
    engine::net::InternetPing ping(PingAddress);
    const double started = engine::Time::unscaledTimeAsDouble();
    for (;;) {
      const double now = engine::Time::unscaledTimeAsDouble();
      if (ping.isDone()) break;
      // Each ping gets its 7 s too; counting from the last success alone, a ping started after a
      // long outage would be given up before it could answer and the flag could never recover.
      if (now - std::max(lastSuccess, started) <= 7 && engine::net::InternetPing::DeviceHasNetwork()) {
        co_yield engine::WaitForSecondsRealtime(1);
        continue;
      }
      State().internetAccess = false;
      break;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now - started < 4 && engine::net::InternetPing::DeviceHasNetwork() && ping.isDone()) {
      State().internetAccess = true;
      lastSuccess = now;
    }
    co_yield engine::WaitForSecondsRealtime(1);
  }
}
