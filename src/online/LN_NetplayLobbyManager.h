#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tasks/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/core/Ref.h"
#include "engine/net/ConnectionSettings.h"
#include "engine/net/NetworkCallbacksBehaviour.h"
#include "engine/net/RoomListing.h"
#include "engine/tasks/Routine.h"

class LN_UI_PlayerListLine;
class MapSelection;

/// The lobby screen's component, connection side: connecting, its panels, the reconnect with
/// back-off after an unexpected disconnect, the region switch and the connection analytics.
class LN_NetplayLobbyManager : public engine::net::NetworkCallbacksBehaviour {
 public:
  static constexpr int MaxReportedConnectAttempts = 5;
  static constexpr float RegionSwitchTimeout = 15;
  static constexpr float MaxReconnectDelay = 30;
  static constexpr float RoomLineGap = 10;

  /// "MP Connect Result".
  struct MpConnectInfo {
    std::string outcome;
    std::string region;
    int ping = 0;
    float connectMs = 0;
    int retryIndex = 0;
    std::string cause;
    template <class V>
    void Fields(V& v) {
      v("outcome", outcome);
      v("region", region);
      v("ping", ping);
      v("connectMs", connectMs);
      v("retryIndex", retryIndex);
      v("cause", cause);
    }
  };
  /// "MP Disconnected".
  struct MpDisconnectInfo {
    std::string cause;
    bool wasInRoom = false;
    bool willReconnect = false;
    template <class V>
    void Fields(V& v) {
      v("cause", cause);
      v("wasInRoom", wasInRoom);
      v("willReconnect", willReconnect);
    }
  };

  /// The scene's lobby component, found on first use and again once the cached one is gone.
  static LN_NetplayLobbyManager* Instance();
  /// Connection attempts since the last arrival at the master server; lives as long as the process.
  static int connectAttempts;

  engine::Ref<engine::GameObject> connectingPanel, sceneSelectionPanel, createRoomPanel, creatingRoomPanel,
      joinRandomRoomPanel, roomListPanel;
  float connectStartedAt = 0;
  bool wasConnected = false;
  bool wasInRoom = false;
  engine::Coroutine regionSwitch, reconnect;
  static constexpr int MaxRoomNameLength = 32;
  engine::Ref<engine::GameObject> noRoomsText, passwordPanel;
  engine::Ref<engine::InputField> searchInput, passwordOnConnectInput;
  /// Parent of the room lines, and a line (its root carries an LN_UI_RoomListLine).
  engine::Ref<engine::Transform> roomListContent;
  engine::PrefabRef roomListEntryTemplate;
  /// The open, visible rooms by name, and their lines.
  std::map<std::string, engine::net::RoomListing> cachedRoomList;
  std::map<std::string, engine::Ref<engine::GameObject>> roomListEntries;
  /// The room behind a password waiting for it.
  std::optional<engine::net::RoomListing> selectedRoom;

  void UpdateCachedRoomList(const std::vector<engine::net::RoomListing>& rooms);
  void UpdateRoomListView();
  /// Orders the lines by likeness to the search text, room score, scene and name.
  void SortRooms();
  /// Stands the shown lines one under the other in their order.
  void StackLines();
  void ClearRoomListView();
  void CancelPasswordInput() { selectedRoom.reset(); }

  /// "MP Match".
  struct MpMatchInfo {
    std::string result;
    std::string map;
    int mode = -1;
    int players = 0;
    int maxPlayers = 0;
    bool isMaster = false;
    int code = 0;
    template <class V>
    void Fields(V& v) {
      v("result", result);
      v("map", map);
      v("mode", mode);
      v("players", players);
      v("maxPlayers", maxPlayers);
      v("isMaster", isMaster);
      v("code", code);
    }
  };
  engine::Ref<engine::InputField> roomNameInput, passwordInput;
  engine::Ref<engine::Slider> playerCount;
  engine::LocalizedPhrase wrongPassword{"Texts", "Wrong password"};
  std::string targetGameplaySceneName;
  bool createdRoom = false;
  /// Scene link to the map picker; the lobby does not read it.
  engine::Ref<MapSelection> mapSelection;
  /// Player lines by nickname; scene data fills it, the lobby only updates their ready text.
  std::map<std::string, engine::Ref<LN_UI_PlayerListLine>> playerListEntries;
  /// Offer a made-up room name at start.
  bool randomizeRoomName = true;

  void QuickMatchingButton();
  void CreateRoomButton();
  /// Joins the selected room with the typed password; the service judges it.
  void EnterPassword();
  /// The master loads the selected race for the whole room.
  void StartGameButton();
  void ReportMatch(const std::string& result, int16_t code);
  void CreateRoomMenuButton();
  void ShowRoomsButton();
  /// Flips the local player's "Ready" for the whole room.
  void ReadyButton();
  /// Flips the bots choice and tells the room.
  void BotButton();
  /// Hands the chosen race scene to the main menu, which stores it.
  void SetScene(const std::string& sceneName);
  void LeaveRoom();
  void EnableCarSelectionMenu();

  void ConnectMasterServer();
  /// One connection attempt; no settings means NetplayRegions::Settings.
  void ConnectTo(std::optional<engine::net::ConnectionSettings> settings = std::nullopt);
  /// Hides every panel, then shows `activeMenu` when given.
  void OpenMenu(engine::GameObject* activeMenu);
  void SwitchToRegion(const std::string& region);
  void StopReconnect();
  void ClearRoomList();
  void DisconnectButton();
  void JoinLobby();
  void LeaveLobby();
  void ReportConnectResult(const std::string& outcome, const std::string& cause);
  void ReportDisconnect(engine::net::DisconnectCause reason);
  /// A disconnect the player did not ask for, which a reconnect answers.
  static bool WillReconnect(engine::net::DisconnectCause cause);
  /// The reconnect delay after the given number of consecutive attempts (s).
  static float ReconnectDelay(int attempts);
  /// How unlike two texts are, 0 (same) to 100 (nothing in common), by their letter and digit pairs.
  static float GetDissimilarity(std::string_view a, std::string_view b);
  /// Where a room sorts, lower first: filled up to four fifths first, then overfilled, full last.
  static int RoomScore(const engine::net::RoomListing& room);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OnConnectedToMaster() override;
  void OnRegionListReceived(std::vector<engine::net::ServerRegion>& regions) override;
  void OnLeftLobby() override;
  void OnDisconnected(engine::net::DisconnectCause cause) override;
  void OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) override;
  void OnCreatedRoom() override { createdRoom = true; }
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>& player,
                                const engine::net::NetworkPropertyTable& changed) override;

 private:
  engine::Routine ReconnectAfterDelay();
  engine::Routine SwitchToRegionRoutine(std::string region);
  static bool TallyEnabled();
  void PrefillRoomName();
};
