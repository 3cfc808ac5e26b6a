#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/RoomListing.h"
#include "engine/net/RoomPlayer.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class LN_UI_PlayerListLine;

/// A small lobby screen for two-player rooms: log in with a nickname, match, ready up, and the
/// master starts the race once both are ready.
class LN_NetplayLobbyManagerDummy : public engine::net::NetworkCallbacksBehaviour {
 public:
  static constexpr int MaxPlayers = 2;
  static constexpr int SendRate = 30;
  /// A line still showing this holds nobody, so it never holds up the start.
  static constexpr const char* WaitingPlayerName = "Waiting Player...";

  engine::Ref<engine::Text> connectionStatusText, selectedMapText;
  engine::Ref<engine::InputField> playerNameInput, roomNameInput;
  engine::Ref<engine::GameObject> readyButton, startGameButton;
  engine::Ref<engine::Image> readyOnImage;
  engine::Ref<engine::GameObject> loginPanel, connectingPanel, selectionPanel, createRoomPanel, creatingRoomPanel,
      joinRandomRoomPanel, joiningPanel, roomListPanel, playerListPanel, sceneSelectionPanel, kickPlayerPanel;
  engine::Ref<engine::Transform> roomListContent, playerListContent;
  /// Line templates: a room line carries an LN_UI_RoomListLine, a player line an LN_UI_PlayerListLine.
  engine::PrefabRef roomListEntryTemplate, playerListEntryTemplate;

  std::map<std::string, engine::net::RoomListing> cachedRoomList;
  std::map<std::string, engine::Ref<engine::GameObject>> roomListEntries;
  std::map<std::string, engine::Ref<LN_UI_PlayerListLine>> playerListEntries;
  std::vector<std::shared_ptr<engine::net::RoomPlayer>> playersInRoom;
  bool randomizeInputName = true;
  bool randomizeRoomName = true;
  std::string targetGameplaySceneName;
  /// The player the kick panel asks about: its nickname and actor number.
  std::string kickPlayerName;
  int kickPlayerActor = engine::net::RoomPlayer::NoActor;
  /// Logins since the last arrival at the master server; sets the reconnect delay.
  int loginAttempts = 0;
  engine::Coroutine reconnect;

  void LoginButton();
  void QuickMatchingButton();
  void CreateRoomMenuButton();
  void ShowRoomsButton();
  void CreateRoomButton();
  void JoinLobby();
  void BackButton();
  void LeaveRoom();
  void LeaveLobby();
  void DisconnectButton();
  void ReadyButton();
  /// The master closes the room and loads the race for both, once everyone is ready.
  void StartGameButton();
  void BotButton();
  /// Asks whether to kick this player of the room.
  void KickPlayerPanel(int actorNumber);
  /// Tells the room to remove the player the kick panel asked about.
  void KickPlayer();
  void SetScene(const std::string& sceneName);
  void EnableCarSelectionMenu();
  /// The scene file name of a build index: the path after its last "/" and before its last ".".
  static std::string NameFromIndex(int buildIndex);
  static std::string NameFromPath(const std::string& path);
  /// Hides the nine panels, then shows `panel` when given.
  void OpenMenu(engine::GameObject* panel);
  /// The start button's rule: the master, more than one player, and all of them ready.
  bool CanStart() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void OnConnectedToMaster() override;
  void OnDisconnected(engine::net::DisconnectCause cause) override;
  void OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) override;
  void OnJoinedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>& player,
                                const engine::net::NetworkPropertyTable& changed) override;
  void OnRoomPropertiesUpdate(const engine::net::NetworkPropertyTable& changed) override;

 private:
  void UpdatePlayerList(const std::vector<std::shared_ptr<engine::net::RoomPlayer>>& players);
  void ClearPlayerList();
  void ClearRoomList();
  void RefreshButtons();
  void OnKickPlayer(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  engine::Routine LoginAfterDelay();
};
