#pragma once

#include "online/Singleton.h"

/// The kept observer of the connection: logs every connection and room callback and tells a
/// multiplayer race whether the room's information has arrived.
class LN_NetplayObserver : public Singleton<LN_NetplayObserver> {
 public:
  static constexpr const char* TypeName = "LN_NetplayObserver";

  /// True once a room was created or joined; false again after leaving it or any disconnect.
  bool receivedRoomInfo = false;

  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnDisconnected(engine::net::DisconnectCause cause) override;
  void OnFriendListUpdate() override;
  void OnJoinedLobby() override;
  void OnJoinedRoom() override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnLeftLobby() override;
  void OnLeftRoom() override;
  void OnMasterClientSwitched(const std::shared_ptr<engine::net::RoomPlayer>& newMaster) override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>& player,
                                const engine::net::NetworkPropertyTable& changed) override;
  void OnRegionListReceived(std::vector<engine::net::ServerRegion>& regions) override;
  void OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) override;
  void OnRoomPropertiesUpdate(const engine::net::NetworkPropertyTable& changed) override;
};
