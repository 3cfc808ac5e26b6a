// The lobby's room side: creating, joining and entering rooms.
#include <cmath>
#include <limits>

#include "community/OwnRoom.h"
#include "community/PenaltyNotice.h"
#include "community/PlayerId.h"
#include "community/ReceivedReports.h"
#include "community/UserText.h"
#include "community/VoteKickRules.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/services/AnalyticsService.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/RoomFlags.h"
#include "online/RoomProperties.h"
#include "race/LN_GamePlayHandler.h"
#include "traffic/TrafficSliders.h"
#include "ui/Popup.h"

using engine::EncryptedPrefs;
using engine::PlayerPrefs;
using engine::net::NetworkClient;

namespace {

std::string RandomRoomName() { return engine::Format("Room {0}", engine::Random::Range(0, 10000)); }

// Turns the slider into a whole player count, cutting off the fraction: 3.7 gives 3 and 0.5 gives
// 0. A missing slider, a value that is not finite and a negative one also give 0.
int SliderPlayers(const engine::Slider* slider) {
  if (!slider) return 0;
  const float v = slider->value();
  if (!std::isfinite(v) || v <= 0) return 0;
  // Casting a float too large for int is undefined behaviour. The int maximum rounds up to
  // 2147483648 as a float, so this comparison catches every value that would not fit.
  if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

}  // namespace

// The answer arrives later through callbacks: OnJoinedRoom on success, or OnJoinRandomFailed,
// which goes on to create a room.
void LN_NetplayLobbyManager::QuickMatchingButton() {
  JoinLobby();
  OpenMenu(joinRandomRoomPanel.get());
  // The service never picks a room with a password for a random join.
  NetworkClient::JoinRandomRoom();
}

void LN_NetplayLobbyManager::CreateRoomMenuButton() {
  JoinLobby();
  OpenMenu(createRoomPanel.get());
}

void LN_NetplayLobbyManager::ShowRoomsButton() {
  JoinLobby();
  OpenMenu(roomListPanel.get());
}

// Also reached from OnJoinRandomFailed, so it must work without the create panel having been
// filled in: a missing password field, slider or name field each has a fallback.
void LN_NetplayLobbyManager::CreateRoomButton() {
  OpenMenu(creatingRoomPanel.get());
  // The choice is read once, so the target scene and the room settings come from the same values.
  const RoomProperties room = RoomProperties::LocalChoice();
  targetGameplaySceneName = room.scene;
  const std::string password = passwordInput ? passwordInput->text() : std::string();
  // Listed rooms only say whether they are locked; the service alone keeps and checks the password.
  engine::net::RoomSettings settings = room.Settings(SliderPlayers(playerCount.get()), password);

  // The typed name is used only when there is no room name penalty, and only after cleaning.
  // Whatever leaves it empty, be it a penalty, a missing field or cleaning that removes
  // everything, leads to a random name such as "Room 4821".
  std::string name;
  if (!Moderation::ReceivedReports::IsPenalized(Moderation::ReportCounter::RoomName) && roomNameInput)
    name = Censorship::UserText::ForDisplay(roomNameInput->text(), MaxRoomNameLength);
  if (name.empty()) name = RandomRoomName();
  // Records the final name, after cleaning or replacement, so that it matches the one sent to the
  // service.
  Moderation::OwnRoom::SetCreatedName(name);
  NetworkClient::CreateRoom(name, settings);
}

// Needs a room picked from the list beforehand. A missing input field sends an empty password, and
// a wrong one comes back through OnJoinRoomFailed.
void LN_NetplayLobbyManager::EnterPassword() {
  if (!selectedRoom) return;
  LeaveLobby();
  if (connectingPanel) connectingPanel->SetActive(true);
  NetworkClient::JoinRoom(selectedRoom->name, passwordOnConnectInput ? passwordOnConnectInput->text() : std::string());
}

// OnJoinedRoom calls this for every player who stays, so the master check is what keeps the others
// from loading the level. The scene is read from the prefs, which must be written first.
void LN_NetplayLobbyManager::StartGameButton() {
  if (!NetworkClient::IsMasterClient()) return;
  const std::string scene = EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, "");
  if (scene.empty()) {
    engine::Debug::LogWarning("[Lobby] No race scene chosen yet; the room stays in the menu.");
    return;
  }
  NetworkClient::LoadLevel(scene);
}

// Outside a room only the result and code are filled in and the other fields keep their defaults.
// The same holds for a room property that is missing.
void LN_NetplayLobbyManager::ReportMatch(const std::string& result, int16_t code) {
  if (!TallyEnabled()) return;
  MpMatchInfo info;
  info.result = result;
  info.code = code;
  if (auto room = NetworkClient::CurrentRoom()) {
    const auto& props = room->CustomProperties();
    if (auto* scene = props.GetString(RoomProperties::SceneKey)) info.map = *scene;
    if (auto mode = props.GetInt(RoomProperties::ModeKey)) info.mode = *mode;
    info.players = room->PlayerCount();
    info.maxPlayers = room->MaxPlayers();
    info.isMaster = NetworkClient::IsMasterClient();
  }
  engine::services::AnalyticsService::ReportEvent("MP Match", engine::JsonUtility::ToJson(info));
}

// The order matters: the kick check comes before anything is stored, and the room's choices are
// stored before StartGameButton reads the scene back.
void LN_NetplayLobbyManager::OnJoinedRoom() {
  auto room = NetworkClient::CurrentRoom();
  if (!room) return;
  // A player voted out of this room leaves at once, without the room's settings being taken over
  // or the join being reported.
  if (Moderation::VoteKickRules::IsKicked(room.get(), Moderation::PlayerId::Local())) {
    createdRoom = false;
    Moderation::PenaltyNotice::ShowKicked();
    NetworkClient::LeaveRoom();
    return;
  }
  EncryptedPrefs::SetInt("Bots", 0);
  RoomFlags::SetReady(false);

  // A value missing or of another type keeps the local choice.
  const auto& props = room->CustomProperties();
  if (auto* scene = props.GetString(RoomProperties::SceneKey))
    EncryptedPrefs::SetString(LN_MainMenuHandler::SelectedSceneKey, *scene);
  if (auto mode = props.GetInt(RoomProperties::ModeKey))
    EncryptedPrefs::SetInt(LN_GamePlayHandler::SelectedModeIndexKey, *mode);
  if (auto v = props.GetInt(RoomProperties::TrafficAmountKey)) PlayerPrefs::SetInt(TrafficSliders::AmountRunKey, *v);
  if (auto v = props.GetInt(RoomProperties::TrafficAggressionKey))
    PlayerPrefs::SetInt(TrafficSliders::AgressionRunKey, *v);
  if (auto v = props.GetInt(RoomProperties::TrafficSpeedKey)) PlayerPrefs::SetInt(TrafficSliders::SpeedRunKey, *v);

  wasInRoom = true;
  ReportMatch(createdRoom ? "created" : "joined", 0);
  // Cleared only after the report has used it; otherwise a later join would be reported as
  // "created".
  createdRoom = false;
  StartGameButton();
}

// The flag is dropped so that the next room joined is not reported as created.
void LN_NetplayLobbyManager::OnCreateRoomFailed(int code, const std::string&) {
  createdRoom = false;
  ReportMatch("create_failed", static_cast<int16_t>(code));
  OpenMenu(nullptr);
}

void LN_NetplayLobbyManager::OnJoinRoomFailed(int code, const std::string&) {
  ReportMatch("join_failed", static_cast<int16_t>(code));
  OpenMenu(nullptr);
  // Other failures end here with the report and the menu change. selectedRoom is left untouched,
  // so EnterPassword can try the same room again.
  if (code != engine::net::RoomError::WrongPassword) return;
  // The player stays at the password prompt of the same room.
  if (passwordPanel) passwordPanel->SetActive(true);
  PopupSystem::Popup::AddPop(
      PopupSystem::PopupData("!", wrongPassword.GetLocalizedString(), {PopupSystem::PopupButtonData("OK")}));
}

// A failure of the creation that follows goes to OnCreateRoomFailed, which does not try a random
// join again, so the two cannot loop.
void LN_NetplayLobbyManager::OnJoinRandomFailed(int code, const std::string&) {
  ReportMatch("random_failed", static_cast<int16_t>(code));
  // No free room: make one with the current choices.
  CreateRoomButton();
}
