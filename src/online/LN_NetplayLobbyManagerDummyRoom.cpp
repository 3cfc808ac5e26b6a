// The two-player lobby's room list, player list, start rule and kick.
#include <algorithm>

#include "community/UserText.h"
#include "engine/core/Object.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Color.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_NetplayLobbyManagerDummy.h"
#include "online/LN_UI_PlayerListLine.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/RoomFlags.h"
#include "online/RoomProperties.h"

using engine::net::NetworkClient;
using engine::net::RoomPlayer;

namespace {

// Returns null when the prefab reference is unset, its target is gone or the copy could not be
// made, so callers have to check. The local scale is set back to one so that the line's size
// follows from its parent alone.
engine::GameObject* MakeLine(const engine::PrefabRef& prefab, engine::Transform* parent) {
  if (!prefab || !*prefab) return nullptr;
  engine::GameObject* line = engine::Instantiate(*prefab, parent);
  if (line) line->transform()->SetLocalScale(engine::Vector3::one());
  return line;
}

}  // namespace

// Forgets the cached rooms as well as their lines. OnRoomListUpdate clears only the lines, because
// it redraws them from the cache.
void LN_NetplayLobbyManagerDummy::ClearRoomList() {
  for (auto& [name, line] : roomListEntries)
    if (line) engine::Object::Destroy(line.get());
  roomListEntries.clear();
  cachedRoomList.clear();
}

// Treats the incoming rooms as changes to cachedRoomList, not as the full list: a cached room that
// is not mentioned keeps its entry. All lines are then rebuilt from the cache, so if A and B are
// cached and an update only removes B, A is still listed.
void LN_NetplayLobbyManagerDummy::OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) {
  for (auto& [name, line] : roomListEntries)
    if (line) engine::Object::Destroy(line.get());
  roomListEntries.clear();
  for (const auto& room : rooms) {
    // A closed or hidden room leaves the list just like a removed one. Erasing a name that was not
    // cached does nothing.
    if (room.open && room.visible && !room.removed) {
      cachedRoomList[room.name] = room;
    } else {
      cachedRoomList.erase(room.name);
    }
  }
  for (const auto& [name, room] : cachedRoomList) {
    engine::GameObject* line = MakeLine(roomListEntryTemplate, roomListContent.get());
    // The room stays cached without a line, so the next update tries again to make one.
    if (!line) continue;
    // The creator's client wrote the scene text: shown as plain, cleaned text like the room's name.
    const std::string* scene = room.properties.GetString(RoomProperties::SceneKey);
    const std::string shown =
        scene ? Censorship::UserText::ForDisplay(*scene, LN_NetplayLobbyManager::MaxRoomNameLength) : "";
    if (auto* entry = line->GetComponent<LN_UI_RoomListLine>()) {
      entry->Initialize(name, shown, room.playerCount, room.maxPlayers, LN_UI_RoomListLine::IsLocked(room), room);
      if (entry->MapNameText) entry->MapNameText->SetRichText(false);
    }
    roomListEntries[name] = line;
  }
}

// Clears the ready flag before the lines are built, since UpdatePlayerList reads each player's
// flag. RefreshButtons has to follow UpdatePlayerList, because CanStart judges the players and
// lines filled there.
void LN_NetplayLobbyManagerDummy::OnJoinedRoom() {
  auto room = NetworkClient::CurrentRoom();
  if (!room) return;
  engine::EncryptedPrefs::SetInt("Bots", 0);
  RoomFlags::SetReady(false);
  OpenMenu(playerListPanel.get());
  UpdatePlayerList(NetworkClient::PlayerList());
  RefreshButtons();
  const std::string* scene = room->CustomProperties().GetString(RoomProperties::SceneKey);
  const std::string map = scene ? *scene : "";
  if (selectedMapText) {
    // The creator's client wrote it; show it as plain text.
    selectedMapText->SetRichText(false);
    selectedMapText->SetText("Map: " + map);
  }
  // Stored even when the room names no scene, which replaces a choice left from an earlier room.
  // LN_NetplayLobbyManager::StartGameButton stays in the menu when it reads an empty scene.
  engine::EncryptedPrefs::SetString(LN_MainMenuHandler::SelectedSceneKey, map);
}

void LN_NetplayLobbyManagerDummy::OnCreateRoomFailed(int, const std::string&) { OpenMenu(selectionPanel.get()); }

void LN_NetplayLobbyManagerDummy::OnJoinRoomFailed(int, const std::string&) { OpenMenu(selectionPanel.get()); }

// With no room to join at random, the player makes one instead.
void LN_NetplayLobbyManagerDummy::OnJoinRandomFailed(int, const std::string&) { CreateRoomButton(); }

// The ready flag is cleared here too, so that it does not outlast the room it was given in.
void LN_NetplayLobbyManagerDummy::OnLeftRoom() {
  RoomFlags::SetReady(false);
  OpenMenu(selectionPanel.get());
}

// Rebuilds every line from the current player list instead of adding one for the newcomer; the
// buttons come after because the start rule reads that result.
void LN_NetplayLobbyManagerDummy::OnPlayerEnteredRoom(const std::shared_ptr<RoomPlayer>&) {
  UpdatePlayerList(NetworkClient::PlayerList());
  RefreshButtons();
}

void LN_NetplayLobbyManagerDummy::OnPlayerLeftRoom(const std::shared_ptr<RoomPlayer>&) {
  UpdatePlayerList(NetworkClient::PlayerList());
  RefreshButtons();
}

// Updates the flags on the existing lines and rebuilds nothing. It goes through all players,
// whichever one changed, then judges the start rule again.
void LN_NetplayLobbyManagerDummy::OnPlayerPropertiesUpdate(const std::shared_ptr<RoomPlayer>&,
                                                           const engine::net::NetworkPropertyTable&) {
  for (const auto& player : NetworkClient::PlayerList()) {
    auto line = playerListEntries.find(player->Nickname());
    if (line != playerListEntries.end() && line->second) line->second->SetPlayerReady(RoomFlags::IsReady(*player));
  }
  RefreshButtons();
}

void LN_NetplayLobbyManagerDummy::OnRoomPropertiesUpdate(const engine::net::NetworkPropertyTable&) {
  RefreshButtons();
}

// The map is emptied right after its lines are destroyed, so no entry is left pointing at a
// destroyed line.
void LN_NetplayLobbyManagerDummy::ClearPlayerList() {
  for (auto& [name, line] : playerListEntries)
    if (line) engine::Object::Destroy(line->gameObject());
  playerListEntries.clear();
}

// playersInRoom takes every player, including one whose line could not be made, so CanStart still
// asks that player to be ready.
void LN_NetplayLobbyManagerDummy::UpdatePlayerList(const std::vector<std::shared_ptr<RoomPlayer>>& players) {
  ClearPlayerList();
  playersInRoom = players;
  for (const auto& player : players) {
    engine::GameObject* made = MakeLine(playerListEntryTemplate, playerListContent.get());
    auto* line = made ? made->GetComponent<LN_UI_PlayerListLine>() : nullptr;
    if (!line) continue;
    line->Register(player->Nickname());
    line->SetPlayerReady(RoomFlags::IsReady(*player));
    // One line per nickname: a second player of the same name replaces the first's line.
    auto& filed = playerListEntries[player->Nickname()];
    // A nickname not seen before has just been given a null entry by the lookup, so only a
    // duplicate has an earlier line to destroy.
    if (filed) engine::Object::Destroy(filed->gameObject());
    filed = line;
  }
}

bool LN_NetplayLobbyManagerDummy::CanStart() const {
  auto room = NetworkClient::CurrentRoom();
  // A master alone in the room (count 1) cannot start; from a count of 2 the flags of the
  // individual players decide. An empty playersInRoom would pass the check below, so
  // UpdatePlayerList has to run first for the room.
  if (!NetworkClient::IsMasterClient() || !room || room->PlayerCount() <= 1) return false;
  // Judged per player, so two players of one nickname cannot hide an unready one.
  return std::all_of(playersInRoom.begin(), playersInRoom.end(), [this](const auto& player) {
    // A player whose line shows WaitingPlayerName counts as ready. The test reads the text on the
    // label, so changing how that name is displayed also changes the start rule.
    auto line = playerListEntries.find(player->Nickname());
    const bool waiting = line != playerListEntries.end() && line->second && line->second->PlayerNameText &&
                         line->second->PlayerNameText->text() == WaitingPlayerName;
    return waiting || RoomFlags::IsReady(*player);
  });
}

void LN_NetplayLobbyManagerDummy::RefreshButtons() {
  if (startGameButton) startGameButton->SetActive(CanStart());
  if (readyOnImage)
    readyOnImage->SetColor(RoomFlags::IsReady(*NetworkClient::LocalPlayer()) ? engine::Color::grey()
                                                                              : engine::Color::black());
}

// Remembers the chosen actor for KickPlayer, which runs once the question is confirmed. An actor
// number that is not in the room leaves the earlier choice and the panel as they were.
void LN_NetplayLobbyManagerDummy::KickPlayerPanel(int actorNumber) {
  auto room = NetworkClient::CurrentRoom();
  auto player = room ? room->GetPlayer(actorNumber) : nullptr;
  if (!player) return;
  kickPlayerActor = actorNumber;
  kickPlayerName = player->Nickname();
  if (!kickPlayerPanel) return;
  kickPlayerPanel->SetActive(true);
  // The question is written to the panel's first child, so the order of the children in the prefab
  // matters.
  auto children = kickPlayerPanel->transform()->children();
  auto* text = children.empty() ? nullptr : children.front()->GetComponent<engine::Text>();
  if (!text) return;
  text->SetRichText(false);
  text->SetText("Kick Player " +
                Censorship::UserText::ForDisplay(kickPlayerName, Censorship::UserText::MaxNicknameLength) + "?");
}

// Sends the remembered actor number to all clients, and OnKickPlayer compares it with the local
// one. The panel closes even when there is no network view to send through.
void LN_NetplayLobbyManagerDummy::KickPlayer() {
  if (auto* view = networkView()) view->Rpc("KickPlayerRPC", engine::net::RpcTarget::All, {int32_t{kickPlayerActor}});
  if (kickPlayerPanel) kickPlayerPanel->SetActive(false);
}

void LN_NetplayLobbyManagerDummy::OnKickPlayer(const engine::net::NetworkArgs& args,
                                               const engine::net::NetworkMessageInfo& info) {
  // Only the master may remove a player, and only the one it picked.
  if (!info.FromMaster()) return;
  int32_t scratch = 0;
  const int32_t* actor = engine::net::ArgAsInt(args, 0, scratch);
  // The named client leaves by itself: if the number is 3, the client with actor number 3 calls
  // LeaveRoom and the others do nothing. A null argument is ignored.
  if (actor && *actor == NetworkClient::LocalPlayer()->ActorNumber()) LeaveRoom();
}
