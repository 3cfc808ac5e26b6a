#include "OnlineSession.h"

#include <cstdio>

#include "HeadlessPlayer.h"
#include "community/ChatManager.h"
#include "community/ChatUI.h"
#include "community/UserText.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_RegionSelector.h"
#include "online/LN_UI_RoomListLine.h"
#include "race/LN_GamePlayHandler.h"

namespace net = engine::net;

namespace {

// How long the room list may take to show a room before the step prints what there is.
constexpr double kRoomListWait = 20;

LN_NetplayLobbyManager* Lobby() {
  if (auto* lobby = LN_NetplayLobbyManager::Instance()) return lobby;
  auto all = engine::FindObjectsOfType<LN_NetplayLobbyManager>(true);
  return all.empty() ? nullptr : all.front();
}

LN_UI_RoomListLine* LineOf(const std::string& name) {
  for (auto* line : engine::FindObjectsOfType<LN_UI_RoomListLine>())
    if (line->roomName == name) return line;
  return nullptr;
}

}  // namespace

bool OnlineSession::Run(Step step, const std::string& text, double seconds, bool first, std::string& why) {
  switch (step) {
    case Step::Online: return Online(first, why);
    case Step::Region: return Region(text, first, why);
    case Step::Rooms: return Rooms(seconds);
    case Step::Join: return Join(text, first, why);
    case Step::Create: return Create(text, first, why);
    case Step::Chat: return Chat(text, why);
  }
  return true;
}

bool OnlineSession::InRace() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  return net::NetworkClient::InRoom() && race && race->player && race->gameStarted;
}

bool OnlineSession::Online(bool first, std::string& why) {
  if (first) {
    LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
    auto toggles = engine::FindObjectsOfType<engine::Toggle>(true);
    engine::Toggle* multiplayer = nullptr;
    for (auto* toggle : toggles)
      if (toggle->gameObject()->name() == "Multiplayer") multiplayer = toggle;
    LN_NetplayLobbyManager* lobby = Lobby();
    if (!menu || !multiplayer || !lobby) {
      why = "the main menu has no multiplayer switch or lobby";
      return true;
    }
    std::printf("Player switches \"Multiplayer\" on and opens the lobby.\n");
    multiplayer->SetIsOn(true);
    lobby->gameObject()->SetActive(true);
  }
  return net::NetworkClient::InLobby();
}

bool OnlineSession::Region(const std::string& code, bool first, std::string& why) {
  const std::string wanted = code == "auto" ? "" : code;
  if (first) {
    LN_NetplayLobbyManager* lobby = Lobby();
    if (!lobby || !lobby->gameObject()->activeInHierarchy()) {
      why = "the lobby is not open";
      return true;
    }
    if (auto* selector = engine::FindObjectOfType<LN_RegionSelector>(true)) {
      selector->Switch(wanted);
    } else {
      lobby->SwitchToRegion(wanted);
    }
    return false;
  }
  return net::NetworkClient::InLobby() && (wanted.empty() || net::NetworkClient::CloudRegion() == wanted);
}

bool OnlineSession::Rooms(double seconds) {
  LN_NetplayLobbyManager* lobby = Lobby();
  const bool listed = lobby && !lobby->cachedRoomList.empty();
  if (!listed && seconds < kRoomListWait) return false;
  std::printf("Lobby rooms:%s\n", listed ? "" : " none");
  if (!listed) return true;
  // In the order the list shows them.
  std::vector<LN_UI_RoomListLine*> lines;
  if (lobby->roomListContent)
    for (auto* child : lobby->roomListContent->children())
      if (auto* line = child->gameObject()->GetComponent<LN_UI_RoomListLine>(); line && line->gameObject()->activeSelf())
        lines.push_back(line);
  for (auto* line : lines) {
    std::printf("  %s | %s | %s%s\n", line->RoomNameText ? line->RoomNameText->text().c_str() : line->roomName.c_str(),
                line->MapNameText ? line->MapNameText->text().c_str() : "",
                line->PlayerCountText ? line->PlayerCountText->text().c_str() : "",
                line->hasPassword ? " | locked" : "");
  }
  return true;
}

bool OnlineSession::Join(const std::string& name, bool first, std::string& why) {
  if (first) {
    LN_UI_RoomListLine* line = LineOf(name);
    if (!line) {
      why = "the lobby lists no room \"" + name + "\"";
      return true;
    }
    if (!HeadlessPlayer::Press(line->gameObject(), line->JoinRoomButton ? line->JoinRoomButton->gameObject()->name() : "Join"))
      line->Connect();
  }
  return InRace();
}

bool OnlineSession::Create(const std::string& name, bool first, std::string& why) {
  if (first) {
    LN_NetplayLobbyManager* lobby = Lobby();
    if (!lobby || !net::NetworkClient::InLobby()) {
      why = "the lobby is not open";
      return true;
    }
    if (lobby->roomNameInput) lobby->roomNameInput->SetText(name);
    std::printf("Player makes the room \"%s\".\n", name.c_str());
    lobby->CreateRoomButton();
  }
  return InRace();
}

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
