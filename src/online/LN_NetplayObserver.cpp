/*
 * Writes a log line for each network callback and keeps receivedRoomInfo in step with them.
 * Creating or joining a room sets the flag; connecting, entering or leaving a lobby, leaving a
 * room, disconnecting and failed attempts clear it. The callbacks about players, properties, lists
 * and the master only log. No method calls another, so the flag always reflects the last callback
 * that touched it.
 */
#include "online/LN_NetplayObserver.h"

#include "engine/core/Debug.h"
#include "engine/text/LogText.h"

using engine::Debug;

void LN_NetplayObserver::OnConnected() {
  Debug::Log("Connected to the server.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnConnectedToMaster() {
  Debug::Log("Connected to the master.");
  receivedRoomInfo = false;
}
// OnJoinedRoom sets the flag too, so it does not matter which of the two callbacks arrives first.
void LN_NetplayObserver::OnCreatedRoom() {
  Debug::Log("Created a new room.");
  receivedRoomInfo = true;
}
void LN_NetplayObserver::OnCreateRoomFailed(int, const std::string&) {
  Debug::Log("Failed to create a new room.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnDisconnected(engine::net::DisconnectCause) {
  Debug::Log("Disconnected.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnFriendListUpdate() { Debug::Log("Friend list updated."); }
// Being in a lobby means having no room yet, so the flag is cleared.
void LN_NetplayObserver::OnJoinedLobby() {
  Debug::Log("Joined lobby.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnJoinedRoom() {
  Debug::Log("Joined room.");
  receivedRoomInfo = true;
}
void LN_NetplayObserver::OnJoinRandomFailed(int, const std::string&) {
  Debug::Log("Failed to join a random room.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnJoinRoomFailed(int, const std::string&) {
  Debug::Log("Failed to join a room.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnLeftLobby() {
  Debug::Log("Left lobby.");
  receivedRoomInfo = false;
}
void LN_NetplayObserver::OnLeftRoom() {
  Debug::Log("Left room.");
  receivedRoomInfo = false;
}
// A null new master is logged with an empty name. Nicknames are chosen by other players, so they
// are escaped before they enter the log.
void LN_NetplayObserver::OnMasterClientSwitched(const std::shared_ptr<engine::net::RoomPlayer>& newMaster) {
  Debug::Log("Master client has been switched to " + (newMaster ? engine::text::EscapeForLog(newMaster->Nickname()) : std::string()) + ".");
}
void LN_NetplayObserver::OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) {
  Debug::Log("Player named " + engine::text::EscapeForLog(player->Nickname()) + " entered the room.");
}
void LN_NetplayObserver::OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) {
  Debug::Log("Player named " + engine::text::EscapeForLog(player->Nickname()) + " left the room.");
}
void LN_NetplayObserver::OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>&,
                                                  const engine::net::NetworkPropertyTable&) {
  Debug::Log("Player properties updated.");
}
void LN_NetplayObserver::OnRegionListReceived(std::vector<engine::net::ServerRegion>&) {
  Debug::Log("Region list received.");
}
// The listings describe rooms on offer, not the player's own, so the flag stays as it is.
void LN_NetplayObserver::OnRoomListUpdate(const std::vector<engine::net::RoomListing>&) {
  Debug::Log("Room list updated.");
}
void LN_NetplayObserver::OnRoomPropertiesUpdate(const engine::net::NetworkPropertyTable&) {
  Debug::Log("Room properties updated.");
}
