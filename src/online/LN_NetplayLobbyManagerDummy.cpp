// The two-player lobby's login, panels and buttons.
#include "online/LN_NetplayLobbyManagerDummy.h"

#include "community/Nickname.h"
#include "community/TextFilter.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/tasks/YieldInstructions.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_NetplayObserver.h"
#include "online/RoomFlags.h"
#include "online/RoomProperties.h"

using engine::net::NetworkClient;

// Binds the kick message by name: the string has to match the one the sender uses, as it is what
// ties the call to OnKickPlayer.
void LN_NetplayLobbyManagerDummy::Awake() {
  OnRpc("KickPlayerRPC", [this](const auto& args, const auto& info) { OnKickPlayer(args, info); });
}

// Enabling again logs in when the connection went away meanwhile, as OnDisconnected schedules
// nothing for an inactive component.
void LN_NetplayLobbyManagerDummy::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  if (!NetworkClient::IsConnectedAndReady()) LoginButton();
}

// The maps are emptied first, so entries already in them do not linger as rooms or players. The
// name fields are filled before LoginButton, which reads playerNameInput and refuses an empty
// name.
void LN_NetplayLobbyManagerDummy::Start() {
  LN_NetplayObserver::Instance();
  cachedRoomList.clear();
  roomListEntries.clear();
  playerListEntries.clear();
  if (randomizeRoomName && roomNameInput)
    roomNameInput->SetText(engine::Format("Room_{0}", engine::Random::Range(0, 10000)));
  if (randomizeInputName && playerNameInput)
    playerNameInput->SetText(engine::Format("Player_{0}", engine::Random::Range(0, 10000)));
  if (NetworkClient::IsConnectedAndReady()) {
    OpenMenu(selectionPanel.get());
  } else {
    LoginButton();
  }
}

void LN_NetplayLobbyManagerDummy::Update() {
  if (connectionStatusText)
    connectionStatusText->SetText("Connection Status: " + std::string(engine::net::NameOf(NetworkClient::State())));
}

void LN_NetplayLobbyManagerDummy::LoginButton() {
  // Connected, or a connection under way (enabling and starting both log in).
  if (!NetworkClient::Peer().IsFullyDisconnected()) return;
  const std::string name = playerNameInput ? playerNameInput->text() : std::string();
  // Others see this name: a flagged one is refused like an empty one.
  if (name.empty() || Censorship::TextFilter::Check(name)) {
    engine::Debug::LogError("Player Name is invalid.");
    return;
  }
  // Counted after the name check, so a refused name does not lengthen the reconnect delay.
  ++loginAttempts;
  RoomFlags::SetReady(false);
  // With scene sync on, the master's LoadLevel in StartGameButton takes the other player along.
  NetworkClient::SetAutomaticallySyncScene(true);
  Moderation::Nickname::Apply(name);
  NetworkClient::ConnectUsingSettings();
  NetworkClient::SetSendRate(SendRate);
  NetworkClient::SetSerializationRate(SendRate);
  OpenMenu(connectingPanel.get());
}

// loginPanel and kickPlayerPanel are not in this list and keep whatever state they have. Hiding
// comes before showing, so the panel passed in may be one of the nine.
void LN_NetplayLobbyManagerDummy::OpenMenu(engine::GameObject* panel) {
  for (auto* each : {&connectingPanel, &selectionPanel, &createRoomPanel, &creatingRoomPanel, &joinRandomRoomPanel,
                     &joiningPanel, &roomListPanel, &playerListPanel, &sceneSelectionPanel})
    if (*each) (*each)->SetActive(false);
  if (panel) panel->SetActive(true);
}

void LN_NetplayLobbyManagerDummy::QuickMatchingButton() {
  JoinLobby();
  OpenMenu(joinRandomRoomPanel.get());
  NetworkClient::JoinRandomRoom();
}

void LN_NetplayLobbyManagerDummy::CreateRoomMenuButton() {
  JoinLobby();
  OpenMenu(createRoomPanel.get());
}

void LN_NetplayLobbyManagerDummy::ShowRoomsButton() {
  JoinLobby();
  OpenMenu(roomListPanel.get());
}

void LN_NetplayLobbyManagerDummy::CreateRoomButton() {
  OpenMenu(creatingRoomPanel.get());
  targetGameplaySceneName = engine::EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, "");
  engine::net::RoomSettings settings;
  settings.maxPlayers = MaxPlayers;
  settings.cleanupCacheOnLeave = true;
  settings.customProperties.Set(RoomProperties::SceneKey, targetGameplaySceneName);
  // Custom properties are known inside the room; naming the key here also publishes it to the
  // lobby, where a room list can show the map before anyone joins.
  settings.lobbyProperties = {std::string(RoomProperties::SceneKey)};
  NetworkClient::CreateRoom(roomNameInput ? roomNameInput->text() : std::string(), settings);
}

void LN_NetplayLobbyManagerDummy::JoinLobby() {
  if (!NetworkClient::InLobby()) NetworkClient::JoinLobby();
}

void LN_NetplayLobbyManagerDummy::BackButton() { OpenMenu(selectionPanel.get()); }

void LN_NetplayLobbyManagerDummy::LeaveRoom() {
  if (NetworkClient::InRoom()) NetworkClient::LeaveRoom(true);
}

void LN_NetplayLobbyManagerDummy::LeaveLobby() {
  if (NetworkClient::InLobby()) NetworkClient::LeaveLobby();
}

void LN_NetplayLobbyManagerDummy::DisconnectButton() { NetworkClient::Disconnect(); }

void LN_NetplayLobbyManagerDummy::ReadyButton() { RoomFlags::FlipReady(); }

void LN_NetplayLobbyManagerDummy::BotButton() { RoomFlags::FlipBots(); }

// The other player's press skips the check and just opens the joining panel, since loading is up
// to the master. A master's refused press returns before OpenMenu, so the current panel stays on
// screen.
void LN_NetplayLobbyManagerDummy::StartGameButton() {
  const bool master = NetworkClient::IsMasterClient();
  // A start pressed before everyone is ready would race without them.
  if (master && !CanStart()) return;
  OpenMenu(joiningPanel.get());
  if (!master) return;
  // Closed before loading, so nobody joins once the race is on its way.
  if (auto room = NetworkClient::CurrentRoom()) room->SetIsOpen(false);
  // Read again instead of using targetGameplaySceneName, so a choice stored after the room was
  // created counts.
  NetworkClient::LoadLevel(engine::EncryptedPrefs::GetString(LN_MainMenuHandler::SelectedSceneKey, ""));
}

void LN_NetplayLobbyManagerDummy::SetScene(const std::string& sceneName) {
  if (auto* menu = LN_MainMenuHandler::Instance()) menu->SelectScene(sceneName);
}

// Switching the lobby object off also keeps new logins from being scheduled, because
// OnDisconnected checks isActiveAndEnabled.
void LN_NetplayLobbyManagerDummy::EnableCarSelectionMenu() { gameObject()->SetActive(false); }

std::string LN_NetplayLobbyManagerDummy::NameFromIndex(int buildIndex) {
  return NameFromPath(engine::SceneManager::GetSceneNameByBuildIndex(buildIndex));
}

// "Scenes/Race.v2.unity" gives "Race.v2": start is 7 and the last dot ends the name. In
// "my.dir/Race" the last dot lies before start, so it belongs to a folder and the name runs to the
// end. A path ending in "/" gives an empty string.
std::string LN_NetplayLobbyManagerDummy::NameFromPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return path.substr(start);
  return path.substr(start, dot - start);
}

void LN_NetplayLobbyManagerDummy::OnConnectedToMaster() {
  loginAttempts = 0;
  JoinLobby();
  OpenMenu(selectionPanel.get());
}

// A deliberate disconnect hides the nine panels and stays offline. A lost connection leaves the
// current panel up until the delayed login opens the connecting panel.
void LN_NetplayLobbyManagerDummy::OnDisconnected(engine::net::DisconnectCause cause) {
  // Rooms may vanish while away; the next lobby listing is complete.
  ClearRoomList();
  // Only a connection that was lost gets a new login, and later each time it fails again.
  if (!LN_NetplayLobbyManager::WillReconnect(cause)) {
    OpenMenu(nullptr);
    return;
  }
  // A set handle means a login is already waiting, so repeated disconnects do not stack up.
  if (reconnect || !isActiveAndEnabled()) return;
  reconnect = StartCoroutine(LoginAfterDelay());
}

// After a lost session loginAttempts is 0 and the wait is 1 s; if the logins then keep failing,
// the waits are 1, 2, 4 s and so on, up to 30.
engine::Routine LN_NetplayLobbyManagerDummy::LoginAfterDelay() {
  co_yield engine::WaitForSecondsRealtime(LN_NetplayLobbyManager::ReconnectDelay(loginAttempts));
  // Cleared before the login, so that a failure reaching OnDisconnected finds no handle and can
  // schedule the next one.
  reconnect = {};
  LoginButton();
}
