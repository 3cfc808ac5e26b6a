/*
 * Shows one listed room and acts on its buttons. Initialize copies the listing into the row, Start
 * wires the buttons, and a join click either opens the lobby's password panel or goes straight to
 * Connect. The clicks work from the stored name, password flag and listing, so Initialize has to
 * run before them.
 */
#include "online/LN_UI_RoomListLine.h"

#include "community/HiddenRooms.h"
#include "community/UserText.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkClient.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/RoomProperties.h"

using engine::net::NetworkClient;

void LN_UI_RoomListLine::Initialize(const std::string& name, const std::string& mapName, int currentPlayers,
                                    int maxPlayers, bool passwordRequired, const engine::net::RoomListing& info) {
  roomName = name;
  hasPassword = passwordRequired;
  roomInfo = info;
  // The check is by name, so a room hidden earlier stays hidden when a new row is made for it.
  gameObject()->SetActive(!Moderation::HiddenRooms::IsHidden(name));
  if (RoomNameText) {
    RoomNameText->SetRichText(false);
    RoomNameText->SetText(Censorship::UserText::ForDisplay(name, LN_NetplayLobbyManager::MaxRoomNameLength));
  }
  if (MapNameText) MapNameText->SetText(mapName);
  if (PlayerCountText) PlayerCountText->SetText(engine::Format("{0}/{1}", currentPlayers, maxPlayers));
  if (LockImage) LockImage->gameObject()->SetActive(passwordRequired);
  // A full room, such as 5/5, keeps its row but can't be clicked; 4/5 can.
  if (JoinRoomButton) JoinRoomButton->SetInteractable(currentPlayers < maxPlayers);
}

bool LN_UI_RoomListLine::IsLocked(const engine::net::RoomListing& room) {
  // A missing property, false, an empty text or a value of another type counts as unlocked.
  const auto* pwd = room.properties.Get(RoomProperties::LockedKey);
  return pwd && ((std::holds_alternative<bool>(*pwd) && std::get<bool>(*pwd)) ||
                 (std::holds_alternative<std::string>(*pwd) && !std::get<std::string>(*pwd).empty()));
}

void LN_UI_RoomListLine::Start() {
  if (JoinRoomButton) JoinRoomButton->onClick.AddHandler(this, [this] { Join(); });
  if (HideRoomButton)
    HideRoomButton->onClick.AddHandler(this, [this] {
      Moderation::HiddenRooms::Hide(roomName);
      gameObject()->SetActive(false);
    });
}

void LN_UI_RoomListLine::Join() {
  auto* lobby = LN_NetplayLobbyManager::Instance();
  if (!hasPassword || !lobby) return Connect();
  if (lobby->passwordPanel) lobby->passwordPanel->SetActive(true);
  if (lobby->passwordOnConnectInput) lobby->passwordOnConnectInput->SetText("");
  // No join is sent on this path; the lobby manager gets the listing and an emptied password
  // field.
  lobby->selectedRoom = roomInfo;
}

void LN_UI_RoomListLine::Connect() {
  if (NetworkClient::InLobby()) NetworkClient::LeaveLobby();
  if (auto* lobby = LN_NetplayLobbyManager::Instance(); lobby && lobby->connectingPanel)
    lobby->connectingPanel->SetActive(true);
  NetworkClient::JoinRoom(roomName);
}
