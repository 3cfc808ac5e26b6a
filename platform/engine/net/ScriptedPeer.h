#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkPeer.h"

namespace engine::net {

/// Another player for tests and the program: a peer of its own that speaks to the same service
/// through the same client API, records what reaches it and can drive a car stream from a
/// scripted trajectory. It keeps no game objects.
class ScriptedPeer : public NetworkCallbacks {
 public:
  /// A remote call as it arrived.
  struct Call {
    int viewId = 0;
    std::string method;
    NetworkArgs args;
    /// The sender's actor number as the service saw it; 0 when unknown.
    int sender = 0;
    int32_t sentServerTimestamp = 0;
  };
  /// The values of one view's stream as they arrived, newest last.
  using Streams = std::map<int, std::vector<NetworkArgs>>;
  /// What a car stream writes at a server time (s).
  using Trajectory = std::function<NetworkArgs(double serverTime)>;

  explicit ScriptedPeer(std::string nickname, std::string userId = "");
  ~ScriptedPeer() override;
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  NetworkPeer& peer() { return *peer_; }
  const std::shared_ptr<NetworkPeer>& shared() const { return peer_; }
  int Actor() const { return peer_->LocalPlayer()->ActorNumber(); }

  /// Connects; a region code connects straight there.
  bool Connect(std::string_view region = "");
  /// Joins the named room, or creates it with `settings` when there is none.
  bool JoinOrCreate(std::string_view room, const RoomSettings& settings = {});
  /// Instantiates a view whose stream writes the trajectory at each serialisation tick.
  int PublishCar(std::string_view prefab, Trajectory trajectory, const NetworkArgs& data = {});

  /// Callback names in order: "connected", "master", "disconnected ClientLogic", "lobby", "rooms",
  /// "created", "joined", "create failed 32001", "join failed 32002", "random failed 32005", "left",
  /// "entered 2", "left 2", "master 2", "room properties", "player properties 2", "event 10".
  const std::vector<std::string>& log() const { return log_; }
  bool Saw(std::string_view entry) const;
  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<EventData>& events() const { return events_; }
  const Streams& streams() const { return streams_; }
  /// The lobby's rooms as the updates left them (removed ones dropped).
  const std::map<std::string, RoomListing>& rooms() const { return rooms_; }

  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnDisconnected(DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnRoomListUpdate(const std::vector<RoomListing>& rooms) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const std::shared_ptr<RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<RoomPlayer>& player) override;
  void OnRoomPropertiesUpdate(const NetworkPropertyTable& changed) override;
  void OnPlayerPropertiesUpdate(const std::shared_ptr<RoomPlayer>& player, const NetworkPropertyTable& changed) override;
  void OnMasterClientSwitched(const std::shared_ptr<RoomPlayer>& newMaster) override;
  void OnEvent(const EventData& event) override;

 private:
  std::shared_ptr<NetworkPeer> peer_;
  std::vector<std::string> log_;
  std::vector<Call> calls_;
  std::vector<EventData> events_;
  Streams streams_;
  std::map<std::string, RoomListing> rooms_;
  std::string pendingRoom_;
  RoomSettings pendingSettings_;
};

}  // namespace engine::net
