/*
 * Plays online steps by pressing the lobby's own buttons and then polling the network state. Run
 * is called repeatedly for a step: the call with `first` set acts, later ones check for
 * completion. True means the step is over, and a text in `why` means it failed. Room failures
 * arrive through network callbacks, which store them in roomFailure_ for Join and Create to pick
 * up on their next poll.
 */
#include "OnlineSession.h"

#include <algorithm>
#include <cstdio>

#include "HeadlessPlayer.h"
#include "community/ChatManager.h"
#include "community/ChatUI.h"
#include "community/UserText.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkClient.h"
#include "engine/text/LogText.h"
#include "engine/ui/InputField.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_RegionSelector.h"
#include "online/LN_UI_RoomListLine.h"
#include "race/LN_GamePlayHandler.h"

namespace net = engine::net;
using engine::GameObject;

namespace {

// How long the room list may take to show a room before the step prints what there is.
constexpr double kRoomListWait = 20;
// Seconds a list that already has rooms is left on screen before it is printed.
constexpr double kRoomListLook = 3;

// Falls back to a search that includes inactive objects, because the lobby may exist without being
// open yet.
LN_NetplayLobbyManager* Lobby() {
  if (auto* lobby = LN_NetplayLobbyManager::Instance()) return lobby;
  auto all = engine::FindObjectsOfType<LN_NetplayLobbyManager>(true);
  return all.empty() ? nullptr : all.front();
}

// Compares the line's stored room name exactly, and returns null if no listed room has it.
LN_UI_RoomListLine* LineOf(const std::string& name) {
  for (auto* line : engine::FindObjectsOfType<LN_UI_RoomListLine>())
    if (line->roomName == name) return line;
  return nullptr;
}

}  // namespace

// The client keeps a pointer to this object, so the destructor has to take it back before the
// object is gone.
OnlineSession::OnlineSession() { net::NetworkClient::AddCallbackTarget(this); }

OnlineSession::~OnlineSession() { net::NetworkClient::RemoveCallbackTarget(this); }

void OnlineSession::OnCreateRoomFailed(int code, const std::string& message) {
  roomFailure_ = engine::Format("the room could not be made (code {0}: {1})", code, message);
}

void OnlineSession::OnJoinRoomFailed(int code, const std::string& message) {
  roomFailure_ = engine::Format("the room could not be joined (code {0}: {1})", code, message);
}

bool OnlineSession::Run(Step step, const std::string& text, const std::string& map, double seconds, bool first,
                        std::string& why) {
  switch (step) {
    case Step::Online: return Online(first, why);
    case Step::Region: return Region(text, first, why);
    case Step::Rooms: return Rooms(seconds, first);
    case Step::Join: return Join(text, first, why);
    case Step::Create: return Create(text, map, first, why);
    case Step::Chat: return Chat(text, why);
  }
  return true;
}

// Being in a room is not enough: the race scene must have its player and have started.
bool OnlineSession::InRace() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  return net::NetworkClient::InRoom() && race && race->player && race->gameStarted;
}

bool OnlineSession::Online(bool first, std::string& why) {
  if (first) {
    LN_NetplayLobbyManager* lobby = Lobby();
    engine::Transform* canvas = lobby ? lobby->transform()->parent() : nullptr;
    // The menu's "Online" button switches to multiplayer and opens the lobby, which connects.
    if (!LN_MainMenuHandler::Instance() || !canvas || !HeadlessPlayer::Press(canvas->gameObject(), "Online")) {
      why = "the main menu has no lobby to open";
      return true;
    }
  }
  // Connecting takes time, so the step stays open until the client reports that it is in a lobby.
  return net::NetworkClient::InLobby();
}

// "auto" becomes an empty region code, which matches whichever region the client ends up in.
bool OnlineSession::Region(const std::string& code, bool first, std::string& why) {
  const std::string wanted = code == "auto" ? "" : code;
  if (first) {
    LN_NetplayLobbyManager* lobby = Lobby();
    if (!lobby || !lobby->gameObject()->activeInHierarchy()) {
      why = "the lobby is not open";
      return true;
    }
    if (auto* selector = engine::FindObjectOfType<LN_RegionSelector>(true)) {
      const auto& known = selector->regionsNames;
      // An unknown code is refused here with the list of valid ones, since waiting for it would
      // never succeed.
      if (!wanted.empty() && std::find(known.begin(), known.end(), wanted) == known.end()) {
        std::string list;
        for (const auto& region : known) list += (list.empty() ? "" : ", ") + region;
        why = "unknown region \"" + wanted + "\" (" + list + " or auto)";
        return true;
      }
      selector->Switch(wanted);
    } else {
      // Without a selector there is no list to check the code against.
      lobby->SwitchToRegion(wanted);
    }
    // Does not look at the connection yet: the lobby from before the switch could pass for the
    // result, above all with "auto".
    return false;
  }
  return net::NetworkClient::InLobby() && (wanted.empty() || net::NetworkClient::CloudRegion() == wanted);
}

// Never fails. Rooms present from the start are printed at 3 seconds, rooms that turn up at second
// 5 are printed then, and an empty list is reported at 20.
bool OnlineSession::Rooms(double seconds, bool first) {
  LN_NetplayLobbyManager* lobby = Lobby();
  if (first && lobby) HeadlessPlayer::Press(lobby->gameObject(), "Lobby Buttons/Rooms");
  const bool listed = lobby && !lobby->cachedRoomList.empty();
  // A player looks at the list for a moment before reading it.
  if ((!listed || seconds < kRoomListLook) && seconds < kRoomListWait) return false;
  std::printf("Lobby rooms:%s\n", listed ? "" : " none");
  if (!listed) return true;
  // In the order the list shows them.
  std::vector<LN_UI_RoomListLine*> lines;
  // The cache only tells whether there are rooms; the lines come from the list's children, and
  // switched-off ones are skipped.
  if (lobby->roomListContent)
    for (auto* child : lobby->roomListContent->children())
      if (auto* line = child->gameObject()->GetComponent<LN_UI_RoomListLine>(); line && line->gameObject()->activeSelf())
        lines.push_back(line);
  for (auto* line : lines) {
    // Names and maps are the rooms' makers' own texts.
    std::printf("  %s | %s | %s%s\n",
                engine::text::EscapeForLog(line->RoomNameText ? line->RoomNameText->text() : line->roomName).c_str(),
                engine::text::EscapeForLog(line->MapNameText ? line->MapNameText->text() : "").c_str(),
                line->PlayerCountText ? line->PlayerCountText->text().c_str() : "",
                line->hasPassword ? " | locked" : "");
  }
  return true;
}

bool OnlineSession::Join(const std::string& name, bool first, std::string& why) {
  if (first) {
    // A failure left from an earlier step would otherwise end this one at once.
    roomFailure_.clear();
    LN_UI_RoomListLine* line = LineOf(name);
    if (!line || !HeadlessPlayer::Press(line->gameObject(), "Join")) {
      why = "the lobby lists no room \"" + name + "\" to join";
      return true;
    }
  }
  if (!roomFailure_.empty()) {
    why = roomFailure_;
    return true;
  }
  // Joining counts as finished only when the race runs, not on entering the room.
  return InRace();
}

// The first call fills in the whole form in order: New Room must come first, because Press refuses
// buttons that are not on screen.
bool OnlineSession::Create(const std::string& name, const std::string& map, bool first, std::string& why) {
  if (first) {
    LN_NetplayLobbyManager* lobby = Lobby();
    if (!lobby || !net::NetworkClient::InLobby() ||
        !HeadlessPlayer::Press(lobby->gameObject(), "Lobby Buttons/New Room")) {
      why = "the lobby is not open";
      return true;
    }
    // Cleared before Create is pressed, so only an answer to this attempt can end the step.
    roomFailure_.clear();
    if (map.empty()) {
      why = "no map chosen for the room (a map or mode step first)";
      return true;
    }
    GameObject* panel = lobby->createRoomPanel.get();
    if (lobby->roomNameInput) lobby->roomNameInput->SetText(name);
    std::printf("Player names the room \"%s\".\n", name.c_str());
    if (!map.empty()) HeadlessPlayer::Press(panel, "Map Selection/" + map);
    if (!HeadlessPlayer::Press(panel, "Create")) {
      why = "the lobby has no Create button";
      return true;
    }
  }
  // Checked before the race, so a refused room ends the step with the server's code and message.
  if (!roomFailure_.empty()) {
    why = roomFailure_;
    return true;
  }
  return InRace();
}

// Finishes in a single call. It goes through the chat's input field when there is one, otherwise
// straight to the manager, whose refusal is reported in `why`.
bool OnlineSession::Chat(const std::string& text, std::string& why) {
  auto* ui = engine::FindObjectOfType<Moderation::ChatUI>();
  Moderation::ChatManager* chat = Moderation::ChatManager::Instance;
  if (!chat) {
    why = "this scene has no chat";
    return true;
  }
  std::printf("Player writes \"%s\" in the chat.\n", text.c_str());
  if (ui && ui->input) {
    ui->input->SetText(text);
    ui->Send();
  } else if (!chat->Send(text)) {
    why = "the chat refused the line";
  }
  return true;
}
