/*
 * Carries messages along one path: a client posts to the transport, Pump takes out what is due,
 * and either Handle acts on it or the addressed peer receives it. Answers go back through the same
 * transport by way of Reply. Handle sorts by stage: connecting and disconnecting come first, lobby
 * and room requests need onMaster, and the remaining operations go to RoomMessage. After delivery,
 * Housekeep clears dead clients, expired players and empty rooms in that order, since each step
 * can make work for the next.
 */
#include "engine/net/NetworkService.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/net/InProcessTransport.h"
#include "engine/net/NetworkPeer.h"

namespace engine::net {
namespace {

struct ServiceSlot {
  std::unique_ptr<NetworkService> service;
  int hook = 0;
};

ServiceSlot& Slot() {
  static ServiceSlot slot;
  return slot;
}

// The loop's callbacks are cleared by the same reset, so only the slot needs emptying.
const bool registered = OnReset([] { Slot() = ServiceSlot(); });

std::vector<RegionConfig> DefaultRegions() {
  return {{"eu", "eu.moonlane.test:5055", 40},  {"us", "us.moonlane.test:5055", 110},
          {"asia", "asia.moonlane.test:5055", 180}, {"ru", "ru.moonlane.test:5055", 70},
          {"tr", "tr.moonlane.test:5055", 80},  {"uae", "uae.moonlane.test:5055", 120},
          {"au", "au.moonlane.test:5055", 250},  {"jp", "jp.moonlane.test:5055", 200},
          {"sa", "sa.moonlane.test:5055", 190}};
}

}  // namespace

NetworkService& NetworkService::Instance() {
  auto& slot = Slot();
  if (!slot.service) {
    slot.service.reset(new NetworkService());
    // The callback looks the service up at each call and holds no pointer to this one, which a
    // reset destroys.
    slot.hook = PlayerLoop::AddCallback(LoopStage::Update, [] { Instance().Pump(); });
  }
  return *slot.service;
}

NetworkService::NetworkService() : regions_(DefaultRegions()), transport_(std::make_unique<InProcessTransport>()) {}

void NetworkService::SetRegions(std::vector<RegionConfig> regions) { regions_ = std::move(regions); }

// The first match wins when codes repeat. The pointer leads into regions_, so it holds only until
// SetRegions replaces the list.
const RegionConfig* NetworkService::RegionByCode(std::string_view code) const {
  for (const auto& r : regions_)
    if (r.code == code) return &r;
  return nullptr;
}

const RegionConfig* NetworkService::RegionByAddress(std::string_view address) const {
  for (const auto& r : regions_)
    if (r.address == address) return &r;
  return nullptr;
}

// A null transport is ignored, so transport_ always points to one and Post, Reply and Pump need no
// check.
void NetworkService::SetTransport(std::unique_ptr<Transport> transport) {
  if (transport) transport_ = std::move(transport);
}

double NetworkService::Now() const { return Time::realtimeSinceStartupAsDouble(); }

int32_t NetworkService::ServerTimestamp() const {
  // Wrap as the int32 clock of the service does: through uint32, never by overflowing a signed int.
  double ms = std::floor(clockOffsetMs_ + Now() * 1000.0);
  // fmod keeps the sign of its first operand, so a negative result is moved up by 2^32 into the
  // uint32 range. A clock at 3000000000 ms then reads as -1294967296 after the cast.
  double wrapped = std::fmod(ms, 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

// Stores the distance to real time, not the reading itself, so the clock keeps running. After a
// set to -1 the sum starts at 4294967295; one millisecond later it reaches 2^32 and reads 0.
void NetworkService::SetServerTimestamp(int32_t timestamp) {
  clockOffsetMs_ = static_cast<double>(static_cast<uint32_t>(timestamp)) - std::floor(Now() * 1000.0);
}

// Ids are not used again after RemoveTap, so an old id can't remove a newer tap.
int NetworkService::AddTap(std::function<void(const NetMessage&)> tap) {
  taps_[nextTap_] = std::move(tap);
  return nextTap_++;
}

void NetworkService::RemoveTap(int id) { taps_.erase(id); }

// Gives out a new connection id each time but lists the peer in clients_ once, so a peer that
// attaches twice still gets one Tick per Pump.
int NetworkService::Attach(std::weak_ptr<NetworkPeer> peer) {
  int id = nextConnection_++;
  connections_[id].peer = peer;
  endpoints_[id] = peer;
  auto shared = peer.lock();
  bool known = false;
  for (const auto& c : clients_) known = known || c.lock() == shared;
  if (!known) clients_.push_back(peer);
  return id;
}

// Nothing goes into endpoints_, so Pump shows messages for this id to the taps and hands them to
// no peer.
int NetworkService::AttachRemote() {
  int id = nextConnection_++;
  connections_[id].remote = true;
  return id;
}

// A `to` of 0 stands for the service itself, which is how Pump tells requests from replies.
void NetworkService::Post(NetMessage message) {
  message.to = 0;
  transport_->Send(std::move(message), Now());
}

// Fills in the server time only where no stamp is set, so a relayed message keeps the one it came
// with.
void NetworkService::Reply(int connection, NetMessage message) {
  message.from = 0;
  message.to = connection;
  if (message.timestamp == 0) message.timestamp = ServerTimestamp();
  transport_->Send(std::move(message), Now());
}

void NetworkService::Pump() {
  // Strong pointers in a local list keep the peers alive through their Tick, and leave clients_
  // free to change if a Tick attaches another one.
  std::vector<std::shared_ptr<NetworkPeer>> peers;
  std::erase_if(clients_, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : clients_)
    if (auto peer = weak.lock()) peers.push_back(peer);
  const double now = Now();
  for (const auto& peer : peers) peer->Tick(now);
  // Replies to replies arrive in the same round when the transport adds no delay; the cap only
  // guards against two clients that answer each other forever.
  for (int round = 0; round < 64; ++round) {
    // What is sent while this batch is handled goes to the transport, not into `due`, and waits
    // for a later round.
    auto due = transport_->Deliver(Now());
    if (due.empty()) break;
    for (const auto& message : due) {
      for (const auto& [id, tap] : taps_) tap(message);
      if (message.to == 0) {
        Handle(message);
      } else if (auto it = endpoints_.find(message.to); it != endpoints_.end()) {
        if (auto peer = it->second.lock()) peer->Receive(message);
      }
    }
  }
  Housekeep();
}

void NetworkService::Housekeep() {
  std::vector<int> gone;
  // A remote connection has no peer object, so its weak pointer reads as expired; without the
  // check on `remote` it would be dropped at once.
  for (const auto& [id, c] : connections_)
    if (!c.remote && c.peer.expired()) gone.push_back(id);
  for (int id : gone) Drop(id, true);

  const double now = Now();
  // Collected first, since RemoveMember erases from the map being walked. The Room pointers hold
  // because rooms are erased only in the closing step below. With a playerTtl of 5000, a player
  // inactive since 12.0 s goes at 17.0 s.
  std::vector<std::pair<Room*, int>> expired;
  for (auto& [key, room] : rooms_)
    for (const auto& [actor, member] : room.members)
      if (member.inactive && (now - member.inactiveSince) * 1000.0 >= room.settings.playerTtl)
        expired.push_back({&room, actor});
  for (auto [room, actor] : expired) {
    NetMessage left;
    left.op = NetOp::PlayerLeft;
    left.actor = actor;
    RemoveMember(*room, actor);
    Broadcast(*room, left);
    RoomChanged(*room);
  }
  std::vector<std::pair<std::string, std::string>> closing;
  for (auto& [key, room] : rooms_) {
    // Inactive players keep a room open, yet its empty time runs from when the last active one
    // left. With playerTtl 60000 and emptyRoomTtl 10000, a last player who goes inactive at 100 s
    // is removed at 160 s, and the room closes in that same pass.
    if (!room.members.empty() || room.emptySince < 0) continue;
    if ((now - room.emptySince) * 1000.0 >= room.settings.emptyRoomTtl) closing.push_back(key);
  }
  for (const auto& [region, name] : closing) CloseRoom(region, name);
}

void NetworkService::Handle(const NetMessage& message) {
  auto it = connections_.find(message.from);
  if (it == connections_.end()) return;  // closed meanwhile: nothing it sent counts any more
  Connection& connection = it->second;
  switch (message.op) {
    case NetOp::ConnectNameServer:
    case NetOp::ConnectMaster:
      HandleConnect(message, connection);
      return;
    case NetOp::Disconnect:
      // Treated like a lost link: the player stays on as inactive if the room's playerTtl allows
      // it.
      Drop(message.from, true);
      return;
    default:
      break;
  }
  if (!connection.onMaster) return;
  switch (message.op) {
    case NetOp::JoinLobby: {
      // Lobby and room exclude each other; Admit clears inLobby on the way in.
      if (!connection.room.empty()) return;
      connection.inLobby = true;
      NetMessage joined;
      joined.op = NetOp::LobbyJoined;
      Reply(message.from, joined);
      NetMessage list;
      list.op = NetOp::RoomList;
      // The whole list goes out once here. After that RoomChanged sends single rooms as they
      // change.
      for (const auto& [key, room] : rooms_)
        if (room.region == connection.region && room.settings.visible) list.listings.push_back(ListingOf(room, false));
      Reply(message.from, list);
      return;
    }
    case NetOp::LeaveLobby: {
      if (!connection.inLobby) return;
      connection.inLobby = false;
      NetMessage left;
      left.op = NetOp::LobbyLeft;
      Reply(message.from, left);
      return;
    }
    case NetOp::CreateRoom:
      CreateRoom(message, connection);
      return;
    case NetOp::JoinRoom:
    case NetOp::RejoinRoom:
      JoinRoom(message, connection, message.op == NetOp::RejoinRoom);
      return;
    case NetOp::JoinRandom:
      JoinRandom(message, connection);
      return;
    case NetOp::LeaveRoom: {
      if (connection.room.empty()) return;
      // A nonzero extra asks to stay in the room as an inactive player.
      LeaveRoom(message.from, connection, message.extra != 0);
      NetMessage left;
      left.op = NetOp::RoomLeft;
      Reply(message.from, left);
      return;
    }
    default:
      RoomMessage(message, connection);
  }
}

// Serves both connect steps. A name-server connect returns the user id and the regions and leaves
// onMaster alone; a master connect sets it, which opens the lobby and room requests.
void NetworkService::HandleConnect(const NetMessage& message, Connection& connection) {
  const int id = message.from;
  if (!available_) {
    NetMessage refused;
    refused.op = NetOp::Disconnected;
    refused.cause = DisconnectCause::ConnectFailed;
    Reply(id, refused);
    // The refusal still arrives after the erase, because Pump finds the peer through endpoints_.
    connections_.erase(id);
    return;
  }
  // An id sent by the client wins, then one kept from an earlier step on this connection, then a
  // generated one: connection 7 becomes "user-7".
  if (!message.detail.empty()) {
    connection.userId = message.detail;
  } else if (connection.userId.empty()) {
    connection.userId = "user-" + std::to_string(id);
  }
  if (message.op == NetOp::ConnectNameServer) {
    NetMessage ready;
    ready.op = NetOp::NameServerReady;
    ready.detail = connection.userId;
    for (const auto& r : regions_) ready.regions.push_back({r.code, r.address, r.pingMs});
    Reply(id, ready);
    return;
  }
  const RegionConfig* region = RegionByCode(message.text);
  if (!region) {
    NetMessage refused;
    refused.op = NetOp::Disconnected;
    refused.cause = DisconnectCause::InvalidRegion;
    Reply(id, refused);
    connections_.erase(id);
    return;
  }
  if (!region->reachable) return;  // no answer: the client's own timeout ends the attempt
  connection.onMaster = true;
  connection.region = region->code;
  NetMessage ready;
  ready.op = NetOp::MasterReady;
  ready.text = region->code;
  ready.number = region->pingMs;
  ready.detail = connection.userId;
  Reply(id, ready);
}

// An unknown or already closed id does nothing, so a second call for the same connection has no
// effect.
void NetworkService::DropConnection(int connection, DisconnectCause cause) {
  if (!connections_.count(connection)) return;
  NetMessage dropped;
  dropped.op = NetOp::Disconnected;
  dropped.cause = cause;
  Reply(connection, dropped);
  Drop(connection, true);
}

void NetworkService::Drop(int id, bool becomeInactive) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  // The room has to be left while the Connection still exists, since LeaveRoom reads and clears
  // its room and actor.
  if (!it->second.room.empty()) LeaveRoom(id, it->second, becomeInactive);
  connections_.erase(id);
}

// insert reports whether the id was new, so a connection gets one warning in all, whatever number
// or kind of bad messages it sends.
void NetworkService::WarnMalformed(int connection, std::string_view what) {
  if (!warned_.insert(connection).second) return;
  Debug::LogWarning("[NetworkService] Dropped a malformed " + std::string(what) + " from connection " +
                    std::to_string(connection) + ".");
}

std::vector<std::string> NetworkService::RoomNames(std::string_view region) const {
  std::vector<std::string> names;
  for (const auto& [key, room] : rooms_)
    if (room.region == region) names.push_back(room.name);
  return names;
}

int NetworkService::PlayerCount(std::string_view region, std::string_view name) const {
  auto it = rooms_.find({std::string(region), std::string(name)});
  return it == rooms_.end() ? -1 : static_cast<int>(it->second.members.size());
}

}  // namespace engine::net
