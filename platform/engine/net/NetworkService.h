#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetMessage.h"
#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/RoomSettings.h"
#include "engine/net/Transport.h"

namespace engine::net {

class NetworkPeer;

/// A region the service runs: its code, master-server address and the ping clients measure.
struct RegionConfig {
  std::string code;
  std::string address;
  int pingMs = 50;
  /// An unreachable region never answers: connects time out and probes fail.
  bool reachable = true;
};

/// The in-process multiplayer service: name server, regional master servers with their lobbies
/// and rooms, and the clock. Deterministic: it runs once per frame in the player loop (Update
/// stage), ticking every attached client and delivering what its transport carries. A reset
/// brings a fresh service with the default regions, no latency and the clock at 0.
class NetworkService {
 public:
  static NetworkService& Instance();

  /// The regions the name server lists, in order.
  void SetRegions(std::vector<RegionConfig> regions);
  const std::vector<RegionConfig>& Regions() const { return regions_; }
  const RegionConfig* RegionByCode(std::string_view code) const;
  const RegionConfig* RegionByAddress(std::string_view address) const;
  /// When unavailable, every connect fails at once with ConnectFailed.
  void SetAvailable(bool available) { available_ = available; }
  bool Available() const { return available_; }

  /// Replaces the transport (the default is an InProcessTransport without delay or loss).
  void SetTransport(std::unique_ptr<Transport> transport);
  Transport& transport() { return *transport_; }

  /// Server time in ms, wrapping around the int32 range; advances with real time.
  int32_t ServerTimestamp() const;
  /// Moves the clock so that it reads `timestamp` now.
  void SetServerTimestamp(int32_t timestamp);

  /// Runs one round: ticks every client, then delivers what is due until nothing is.
  void Pump();
  /// Sees every message the transport hands over, before it is handled. Returns an id.
  int AddTap(std::function<void(const NetMessage&)> tap);
  void RemoveTap(int id);

  /// Rooms open in a region, by name.
  std::vector<std::string> RoomNames(std::string_view region) const;
  /// Players (active and inactive) of a room; -1 when there is no such room.
  int PlayerCount(std::string_view region, std::string_view room) const;
  /// Ends a client's connection from the server side, as a lost link would.
  void DropConnection(int connection, DisconnectCause cause);

  // Used by the clients.
  int Attach(std::weak_ptr<NetworkPeer> peer);
  /// A connection for a client in another process: it stays until its transport says it left.
  int AttachRemote();
  /// Sends a client's message on its way through the transport.
  void Post(NetMessage message);

 private:
  struct Member {
    int connection = 0;
    std::string userId;
    bool inactive = false;
    double inactiveSince = 0;
    std::vector<uint8_t> properties;  // wire form, nickname included
  };
  struct Room {
    std::string name;
    std::string region;
    RoomSettings settings;
    std::map<int, Member> members;
    int master = 0;
    int nextActor = 1;
    double createdAt = 0;
    double emptySince = -1;
    std::vector<NetMessage> buffer;
    std::set<int> bufferFullWarned;  // senders already told their share of the buffer is full
    std::map<int, int> owners;  // view id -> owner actor
    std::set<int> roomObjects;  // views that stay when their creator leaves
    std::string scene;         // what the master last loaded for the room
  };
  struct Connection {
    std::weak_ptr<NetworkPeer> peer;
    /// Reached through the transport only, with no client object here to outlive.
    bool remote = false;
    bool onMaster = false;
    std::string region;
    std::string userId;
    bool inLobby = false;
    std::string room;
    int actor = 0;
  };

  NetworkService();
  double Now() const;
  void Handle(const NetMessage& message);
  void Reply(int connection, NetMessage message);
  void HandleConnect(const NetMessage& message, Connection& connection);
  void Drop(int connection, bool becomeInactive);
  void Housekeep();

  // Rooms.
  Room* FindRoom(const std::string& region, const std::string& name);
  Room* RoomOf(const Connection& connection);
  void CreateRoom(const NetMessage& message, Connection& connection);
  void JoinRoom(const NetMessage& message, Connection& connection, bool rejoin);
  void JoinRandom(const NetMessage& message, Connection& connection);
  void Admit(Room& room, int connectionId, Connection& connection, int actor, const std::vector<uint8_t>& properties,
             bool created);
  void LeaveRoom(int connectionId, Connection& connection, bool becomeInactive);
  void RemoveMember(Room& room, int actor);
  void PickMaster(Room& room, int leaving);
  void Broadcast(Room& room, const NetMessage& message, int exceptActor = 0);
  void SendTo(Room& room, int actor, const NetMessage& message);
  void RoomChanged(const Room& room, bool removed = false);
  RoomListing ListingOf(const Room& room, bool removed) const;
  void CloseRoom(const std::string& region, const std::string& name);
  int ControllerOf(const Room& room, int viewId) const;
  bool ActiveMember(const Room& room, int actor) const;

  // In-room messages.
  void RoomMessage(const NetMessage& message, Connection& connection);
  void RouteRpc(Room& room, NetMessage message);
  void RouteEvent(Room& room, NetMessage message);
  void DestroyView(Room& room, int viewId);
  /// Keeps a message for later joiners; false when the room's buffer or the sender's share of
  /// it is full.
  bool Buffer(Room& room, const NetMessage& message);
  void WarnMalformed(int connection, std::string_view what);

  std::vector<RegionConfig> regions_;
  bool available_ = true;
  std::unique_ptr<Transport> transport_;
  double clockOffsetMs_ = 0;
  std::map<int, Connection> connections_;
  // Every connection id ever given out, so a last word can still reach a closed connection.
  std::map<int, std::weak_ptr<NetworkPeer>> endpoints_;
  std::vector<std::weak_ptr<NetworkPeer>> clients_;
  int nextConnection_ = 1;
  std::map<std::pair<std::string, std::string>, Room> rooms_;
  std::map<int, std::function<void(const NetMessage&)>> taps_;
  int nextTap_ = 1;
  int roomCounter_ = 0;
  std::set<int> warned_;
};

}  // namespace engine::net
