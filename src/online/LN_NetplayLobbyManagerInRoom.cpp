// The lobby's in-room side: ready and bots flags, the scene choice, leaving, the player lines.
#include "engine/core/Format.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_PlayerListLine.h"
#include "online/RoomFlags.h"

using engine::net::NetworkClient;

// The length limit applies even when no random name is wanted; in that case the text in the field
// is left alone.
void LN_NetplayLobbyManager::PrefillRoomName() {
  if (!roomNameInput) return;
  roomNameInput->SetCharacterLimit(MaxRoomNameLength);
  if (!randomizeRoomName) return;
  const int n = engine::Random::Range(0, 10000);
  const std::string& nickname = NetworkClient::Nickname();
  // With n = 42, the nickname "Ann" gives "Ann Room 42" and an empty nickname gives "Room 42".
  roomNameInput->SetText(nickname.empty() ? engine::Format("Room {0}", n) : engine::Format("{0} Room {1}", nickname, n));
}

void LN_NetplayLobbyManager::ReadyButton() { RoomFlags::FlipReady(); }

void LN_NetplayLobbyManager::BotButton() { RoomFlags::FlipBots(); }

// Without a menu instance the choice is dropped.
void LN_NetplayLobbyManager::SetScene(const std::string& sceneName) {
  if (auto* menu = LN_MainMenuHandler::Instance()) menu->SelectScene(sceneName);
}

// Does nothing outside a room, so callers need not check first.
void LN_NetplayLobbyManager::LeaveRoom() {
  if (NetworkClient::InRoom()) NetworkClient::LeaveRoom();
}

void LN_NetplayLobbyManager::EnableCarSelectionMenu() { gameObject()->SetActive(false); }

// Resets the state tied to the room, so that the next one starts unready.
void LN_NetplayLobbyManager::OnLeftRoom() {
  wasInRoom = false;
  RoomFlags::SetReady(false);
  OpenMenu(nullptr);
}

// Goes through everyone in the room, not just the player who changed. Lines are found by nickname,
// and a player without a line is skipped.
void LN_NetplayLobbyManager::OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>&,
                                                      const engine::net::NetworkPropertyTable&) {
  auto room = NetworkClient::CurrentRoom();
  if (!room) return;
  for (const auto& [actor, player] : room->Players()) {
    auto line = playerListEntries.find(player->Nickname());
    if (line == playerListEntries.end() || !line->second) continue;
    line->second->SetPlayerReady(RoomFlags::IsReady(*player));
  }
}
