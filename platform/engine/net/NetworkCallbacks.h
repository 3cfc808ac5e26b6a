#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/DisconnectCause.h"
#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/NetworkValue.h"
#include "engine/net/RoomListing.h"
#include "engine/net/RoomPlayer.h"
#include "engine/net/ServerRegion.h"

namespace engine::net {

/// A raised event as it arrived.
struct EventData {
  uint8_t code = 0;
  NetworkValue content;
  /// The sender's actor number as the service saw it.
  int sender = 0;
};

/// What a client tells its callback targets. Every method does nothing by default; targets
/// override what they need. Called on the main thread.
class NetworkCallbacks {
 public:
  virtual ~NetworkCallbacks() = default;
  /// Reached the name server.
  virtual void OnConnected() {}
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  /// The name server's regions, before the client picks one; a target may remove entries.
  virtual void OnRegionListReceived(std::vector<ServerRegion>& /*regions*/) {}
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  /// The rooms whose listing changed; a listing with `removed` left the list.
  virtual void OnRoomListUpdate(const std::vector<RoomListing>& /*rooms*/) {}
  virtual void OnFriendListUpdate() {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const std::shared_ptr<RoomPlayer>& /*player*/) {}
  virtual void OnPlayerLeftRoom(const std::shared_ptr<RoomPlayer>& /*player*/) {}
  virtual void OnRoomPropertiesUpdate(const NetworkPropertyTable& /*changed*/) {}
  virtual void OnPlayerPropertiesUpdate(const std::shared_ptr<RoomPlayer>& /*player*/,
                                        const NetworkPropertyTable& /*changed*/) {}
  virtual void OnMasterClientSwitched(const std::shared_ptr<RoomPlayer>& /*newMaster*/) {}
  virtual void OnEvent(const EventData& /*event*/) {}
};

/// Error codes of failed room requests.
struct RoomError {
  static constexpr int NameTaken = 32001;
  static constexpr int NoSuchRoom = 32002;
  static constexpr int RoomFull = 32003;
  static constexpr int RoomClosed = 32004;
  static constexpr int NoMatch = 32005;
  static constexpr int WrongPassword = 32006;
  static constexpr int AlreadyActive = 32007;
  static constexpr int NotAllowed = 32008;
  /// The user is an inactive player of the room and should rejoin it.
  static constexpr int FoundInactive = 32749;
};

}  // namespace engine::net
