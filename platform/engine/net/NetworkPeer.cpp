/*
 * Drives one client's connection through its states: requests produce messages for NetworkService,
 * the answers come back through Receive, and Tick does the timed work. A normal connect goes to
 * the name server, settles on a fixed, cached or measured region, then goes to that region's
 * master server. Connection requests leave at once through Post and start a timeout, while
 * requests made with Send wait in outbox_ until Tick calls Flush. Offline mode bypasses the
 * service and sets state_ directly. An online connection ends in FinishDisconnect, which resets
 * the state before it raises callbacks.
 */
#include "engine/net/NetworkPeer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkService.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

namespace engine::net {

std::shared_ptr<NetworkPeer> NetworkPeer::Create(bool hostsObjects) {
  std::shared_ptr<NetworkPeer> peer(new NetworkPeer(hostsObjects));
  // The player takes a weak pointer to its peer, so the shared pointer has to exist before the
  // player does.
  peer->localPlayer_.reset(new RoomPlayer(peer, true));
  return peer;
}

NetworkPeer::~NetworkPeer() = default;

double NetworkPeer::Now() const { return Time::realtimeSinceStartupAsDouble(); }

// Disconnecting and ConnectedToNameServer both count as connected, and so would a newly added
// state unless it is listed here.
bool NetworkPeer::IsConnected() const {
  if (offlineMode_) return true;
  switch (state_) {
    case ClientState::PeerCreated:
    case ClientState::ConnectingToNameServer:
    case ClientState::ConnectingToMasterServer:
    case ClientState::Disconnected:
      return false;
    default:
      return true;
  }
}

// A client on the name server is not ready, because its region is still being chosen.
bool NetworkPeer::IsConnectedAndReady() const {
  if (offlineMode_) return true;
  return state_ == ClientState::ConnectedToMasterServer || state_ == ClientState::JoinedLobby ||
         state_ == ClientState::Joined;
}

bool NetworkPeer::IsFullyDisconnected() const {
  return !offlineMode_ && (state_ == ClientState::PeerCreated || state_ == ClientState::Disconnected);
}

int NetworkPeer::GetPing() const { return IsConnected() && !offlineMode_ ? ping_ : 0; }

// The lower bound keeps Tick from dividing by zero; the range gives gaps of 10 ms to 1 s between
// sends.
void NetworkPeer::SetSendRate(int perSecond) { sendRate_ = std::clamp(perSecond, 1, 100); }

void NetworkPeer::SetSerializationRate(int perSecond) { serializationRate_ = std::clamp(perSecond, 1, 100); }

// Going offline is refused while a connection is open or closing, and repeating the current mode
// does nothing, so OnConnectedToMaster is not raised twice. Turning it off raises no connection
// callback here; Disconnect adds OnDisconnected itself.
void NetworkPeer::SetOfflineMode(bool offline) {
  if (offline == offlineMode_) return;
  if (offline && !IsFullyDisconnected()) {
    Debug::LogWarning("[NetworkClient] Offline mode can only be set while disconnected.");
    return;
  }
  offlineMode_ = offline;
  if (offline) {
    state_ = ClientState::ConnectedToMasterServer;
    Notify([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
  } else {
    ClearRoom();
    state_ = ClientState::Disconnected;
  }
}

// Null and duplicate targets are ignored. The list holds plain pointers and owns nothing, so a
// target must be removed before it is destroyed.
void NetworkPeer::AddCallbackTarget(NetworkCallbacks* target) {
  if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void NetworkPeer::RemoveCallbackTarget(NetworkCallbacks* target) { std::erase(targets_, target); }

void NetworkPeer::Notify(const std::function<void(NetworkCallbacks&)>& call) {
  // Targets may add or remove targets while called; one removed meanwhile is skipped.
  auto snapshot = targets_;
  for (auto* target : snapshot)
    if (std::find(targets_.begin(), targets_.end(), target) != targets_.end()) call(*target);
}

// Only appends to the queue. JoinRandomOrCreateRoom relies on that: it completes its message while
// it is still the last one in outbox_.
void NetworkPeer::Send(NetMessage message) { outbox_.push_back(std::move(message)); }

// With no connection, as in offline mode, queued messages are discarded so that they cannot go out
// on a later connection.
void NetworkPeer::Flush() {
  if (connection_ == 0) {
    outbox_.clear();
    return;
  }
  auto& service = NetworkService::Instance();
  for (auto& message : outbox_) {
    message.from = connection_;
    service.Post(std::move(message));
  }
  outbox_.clear();
}

bool NetworkPeer::ConnectUsingSettings() { return ConnectUsingSettings(settings_); }

bool NetworkPeer::ConnectUsingSettings(const ConnectionSettings& settings) {
  // Offline mode has to end first, because IsFullyDisconnected is false while it is on.
  if (offlineMode_) SetOfflineMode(false);
  if (!IsFullyDisconnected()) return false;
  // The copy is needed later: the fixed region and user id are read again when the name server
  // answers, and settings_ stays unchanged by a one-off connect.
  attempt_ = settings;
  // Attach comes before Post, which stamps the message with connection_.
  connection_ = NetworkService::Instance().Attach(weak_from_this());
  outbox_.clear();
  state_ = ClientState::ConnectingToNameServer;
  NetMessage connect;
  connect.op = NetOp::ConnectNameServer;
  connect.text = attempt_.appId;
  connect.detail = attempt_.userId;
  Post(std::move(connect));
  return true;
}

bool NetworkPeer::ConnectToRegion(std::string_view code) {
  ConnectionSettings settings = settings_;
  settings.fixedRegion = std::string(code);
  return ConnectUsingSettings(settings);
}

void NetworkPeer::Post(NetMessage message) {
  // Connection requests do not wait for the send rate, and start the client's patience.
  message.from = connection_;
  awaitingServer_ = true;
  deadline_ = Now() + ConnectTimeout;
  NetworkService::Instance().Post(std::move(message));
}

void NetworkPeer::ConnectMaster(const std::string& region) {
  state_ = ClientState::ConnectingToMasterServer;
  NetMessage connect;
  connect.op = NetOp::ConnectMaster;
  connect.text = region;
  // The id the service last confirmed wins over the configured one, so a reconnect presents the
  // same user.
  connect.detail = localPlayer_->userId_.empty() ? attempt_.userId : localPlayer_->userId_;
  Post(std::move(connect));
}

void NetworkPeer::PickRegion() {
  pickRegionAt_.reset();
  auto& service = NetworkService::Instance();
  const ServerRegion* best = nullptr;
  for (auto& region : regions_) {
    const RegionConfig* config = service.RegionByAddress(region.address);
    region.ping = config && config->reachable ? config->pingMs : FailedPing;
    // The strict comparison keeps the earlier region on a tie: with pings 80, 35 and 35 the second
    // is chosen.
    if (!best || region.ping < best->ping) best = &region;
  }
  if (!best || best->ping >= FailedPing) {
    // Nothing answered; the first listed one is as good a guess as any, and times out if dead.
    if (regions_.empty()) return FinishDisconnect(DisconnectCause::InvalidRegion);
    best = &regions_.front();
  }
  PlayerPrefs::SetString(BestRegionCacheKey, best->code + ";" + std::to_string(best->ping));
  ConnectMaster(best->code);
}

// Online, this only announces the disconnect; the next Tick completes it and raises the callbacks,
// so they do not run inside this call. The message goes straight to the service because that Tick
// returns before it reaches Flush. A second call meanwhile does nothing.
void NetworkPeer::Disconnect() {
  if (offlineMode_) {
    SetOfflineMode(false);
    Notify([](NetworkCallbacks& t) { t.OnDisconnected(DisconnectCause::ClientLogic); });
    return;
  }
  if (IsFullyDisconnected() || pendingDisconnect_) return;
  NetMessage bye;
  bye.op = NetOp::Disconnect;
  bye.from = connection_;
  NetworkService::Instance().Post(std::move(bye));
  state_ = ClientState::Disconnecting;
  pendingDisconnect_ = DisconnectCause::ClientLogic;
  DropHeld();
}

// Skips the name server and region choice. FinishDisconnect clears region_ but keeps lastRegion_
// for this.
bool NetworkPeer::Reconnect() {
  if (!IsFullyDisconnected() || lastRegion_.empty()) return false;
  connection_ = NetworkService::Instance().Attach(weak_from_this());
  outbox_.clear();
  ConnectMaster(lastRegion_);
  return true;
}

bool NetworkPeer::ReconnectAndRejoin() {
  if (lastRoom_.empty() || !Reconnect()) return false;
  rejoinAfterConnect_ = true;
  return true;
}

// State is reset before the callbacks, so that OnDisconnected can start a new connection at once.
void NetworkPeer::FinishDisconnect(DisconnectCause cause) {
  pendingDisconnect_.reset();
  pickRegionAt_.reset();
  awaitingServer_ = false;
  rejoinAfterConnect_ = false;
  // Has to be read before ClearRoom, which resets currentRoom_.
  const bool wasInRoom = currentRoom_ != nullptr;
  ClearRoom();
  outbox_.clear();
  connection_ = 0;
  region_.clear();
  state_ = ClientState::Disconnected;
  // The room is gone with the connection: say so first, so whatever ends with the room (a race
  // leaving for the menu) ends however the connection closed.
  if (wasInRoom) Notify([](NetworkCallbacks& t) { t.OnLeftRoom(); });
  Notify([cause](NetworkCallbacks& t) { t.OnDisconnected(cause); });
}

// Views are serialised before the flush, so that what they queue can leave in the same tick when
// both are due.
void NetworkPeer::Tick(double now) {
  if (pendingDisconnect_) return FinishDisconnect(*pendingDisconnect_);
  if (awaitingServer_ && now >= deadline_) {
    NetMessage bye;
    bye.op = NetOp::Disconnect;
    bye.from = connection_;
    NetworkService::Instance().Post(std::move(bye));
    return FinishDisconnect(DisconnectCause::ClientTimeout);
  }
  if (pickRegionAt_ && now >= *pickRegionAt_) PickRegion();
  if (InRoom() && now >= nextSerializeAt_) {
    // Counted from now, not from the missed due time, so a long frame is not followed by a burst.
    // At 10 per second the next pass is due 0.1 s later.
    nextSerializeAt_ = now + 1.0 / serializationRate_;
    SerializeViews();
  }
  if (now >= nextSendAt_) {
    nextSendAt_ = now + 1.0 / sendRate_;
    Flush();
  }
}

void NetworkPeer::Receive(const NetMessage& message) {
  if (message.to != connection_ || connection_ == 0) return;  // for a connection this client closed
  switch (message.op) {
    case NetOp::NameServerReady:
    case NetOp::MasterReady:
    case NetOp::Disconnected:
    case NetOp::LobbyJoined:
    case NetOp::LobbyLeft:
    case NetOp::RoomList:
      return ReceiveConnection(message);
    default:
      return ReceiveRoom(message);
  }
}

void NetworkPeer::ReceiveConnection(const NetMessage& message) {
  switch (message.op) {
    case NetOp::NameServerReady: {
      // Stops the connect timeout; ConnectMaster starts a fresh one once a region is settled.
      awaitingServer_ = false;
      state_ = ClientState::ConnectedToNameServer;
      localPlayer_->userId_ = message.detail;
      regions_ = message.regions;
      Notify([](NetworkCallbacks& t) { t.OnConnected(); });
      if (state_ != ClientState::ConnectedToNameServer) return;  // a callback disconnected
      if (!attempt_.fixedRegion.empty()) return ConnectMaster(attempt_.fixedRegion);
      Notify([this](NetworkCallbacks& t) { t.OnRegionListReceived(regions_); });
      if (state_ != ClientState::ConnectedToNameServer) return;
      const std::string cached = PlayerPrefs::GetString(BestRegionCacheKey);
      // A cached "eu;42" yields "eu". The code is used only if that region is still in regions_,
      // which the callbacks above may have filtered.
      const std::string code = cached.substr(0, cached.find(';'));
      for (const auto& region : regions_)
        if (!code.empty() && region.code == code && cached.find(';') != std::string::npos)
          return ConnectMaster(code);
      // Measuring every region takes as long as the slowest answer.
      int slowest = 0;
      auto& service = NetworkService::Instance();
      for (const auto& region : regions_)
        if (const auto* config = service.RegionByAddress(region.address); config && config->reachable)
          slowest = std::max(slowest, config->pingMs);
      // Reachable regions at 40 and 180 ms give a wait of 0.18 s, and the wait never exceeds 2 s.
      // Unreachable ones do not lengthen it; with none reachable, the next Tick picks.
      pickRegionAt_ = Now() + std::min(slowest, 2000) / 1000.0;
      return;
    }
    case NetOp::MasterReady:
      awaitingServer_ = false;
      state_ = ClientState::ConnectedToMasterServer;
      region_ = lastRegion_ = message.text;
      ping_ = message.number;
      localPlayer_->userId_ = message.detail;
      // A pending rejoin replaces OnConnectedToMaster, so callbacks cannot start another request
      // ahead of it. The flag is cleared first, which makes this a single attempt.
      if (rejoinAfterConnect_) {
        rejoinAfterConnect_ = false;
        RejoinRoom(lastRoom_);
        return;
      }
      Notify([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
      return;
    case NetOp::Disconnected:
      return FinishDisconnect(message.cause);
    case NetOp::LobbyJoined:
      state_ = ClientState::JoinedLobby;
      Notify([](NetworkCallbacks& t) { t.OnJoinedLobby(); });
      return;
    case NetOp::LobbyLeft:
      // The check keeps a state the client has moved on to, such as Joining when a room was
      // requested before this answer came.
      if (state_ == ClientState::JoinedLobby) state_ = ClientState::ConnectedToMasterServer;
      Notify([](NetworkCallbacks& t) { t.OnLeftLobby(); });
      return;
    case NetOp::RoomList:
      Notify([&message](NetworkCallbacks& t) { t.OnRoomListUpdate(message.listings); });
      return;
    default:
      return;
  }
}

bool NetworkPeer::JoinLobby() {
  if (offlineMode_ || state_ != ClientState::ConnectedToMasterServer) return false;
  // Set at once, so further lobby and room requests are refused until the service answers.
  state_ = ClientState::JoiningLobby;
  NetMessage join;
  join.op = NetOp::JoinLobby;
  Send(std::move(join));
  return true;
}

bool NetworkPeer::LeaveLobby() {
  if (offlineMode_ || state_ != ClientState::JoinedLobby) return false;
  NetMessage leave;
  leave.op = NetOp::LeaveLobby;
  Send(std::move(leave));
  return true;
}

// Each sender is reported once, whatever was malformed, so a stream of bad messages cannot flood
// the log.
void NetworkPeer::WarnMalformed(int sender, std::string_view what) {
  if (!warnedSenders_.insert(sender).second) return;
  Debug::LogWarning("[NetworkClient] Dropped a malformed " + std::string(what) + " from player " +
                    std::to_string(sender) + ".");
}

int32_t NetworkPeer::ServerTimestamp() const { return NetworkService::Instance().ServerTimestamp(); }

// The unsigned cast moves negative timestamps into the upper half of the range: -1 becomes
// 4294967295 ms, or 4294967.295 s.
double NetworkPeer::ServerTime() const { return static_cast<uint32_t>(ServerTimestamp()) / 1000.0; }

}  // namespace engine::net
