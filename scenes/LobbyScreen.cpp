/*
 * Builds the online lobby as an inactive tree and fills in the lobby manager's pointers. The
 * panels come first, because the room list and room creation builders read them back from the
 * manager. The button bar then ties each button to one manager method, and an "Online" button on
 * the canvas, outside the hidden lobby, sets multiplayer and shows it. Object names matter: the
 * lobby's navigation finds its controls by path.
 */
#include "LobbyScreen.h"

#include <string>

#include "ButtonHaptics.h"
#include "MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_RegionSelector.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/MapSelection.h"
#include "online/NetplayRegions.h"
#include "race/MapList.h"

using engine::GameObject;
using MenuWidgets::Calls;
using MenuWidgets::Child;
using MenuWidgets::Label;

namespace {

constexpr int kMaxRoomPlayers = 8;

template <class F>
GameObject* LobbyButton(const std::string& name, GameObject* parent, F onClick) {
  GameObject* go = MenuWidgets::Press(name, parent, std::move(onClick))->gameObject();
  BindTapHaptic(go);
  return go;
}

GameObject* Panel(const std::string& name, GameObject* parent) {
  GameObject* panel = Child(name, parent);
  panel->SetActive(false);
  return panel;
}

engine::InputField* Input(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::InputField>();
}

// The builder runs anew on each line's root, so every line owns its labels and buttons. Join and
// Hide get empty handlers, since the room they act on is not known when the template is made.
engine::PrefabRef RoomLine() {
  return std::make_shared<engine::Prefab>(engine::Prefab{"Room Line", [](GameObject& root) {
    engine::RectTransform::Ensure(&root)->SetSizeDelta({900, 80});
    auto* line = root.AddComponent<LN_UI_RoomListLine>();
    line->RoomNameText = Label("Room Name", &root);
    line->MapNameText = Label("Map Name", &root);
    line->PlayerCountText = Label("Players", &root);
    line->LockImage = Child("Lock", &root)->AddComponent<engine::Image>();
    line->JoinRoomButton = MenuWidgets::Press("Join", &root, [] {});
    line->HideRoomButton = MenuWidgets::Press("Hide", &root, [] {});
    // Side by side at the line's left end, above the bar's Rooms button that opens the list.
    line->JoinRoomButton->rectTransform()->SetSizeDelta({160, 60});
    // With centred pivots, Join spans -380 to -220 and Hide -210 to -110, a gap of 10, well inside
    // the line, which is 900 wide and so runs from -450 to 450.
    line->JoinRoomButton->rectTransform()->SetAnchoredPosition({-300, 0});
    line->HideRoomButton->rectTransform()->SetSizeDelta({100, 60});
    line->HideRoomButton->rectTransform()->SetAnchoredPosition({-160, 0});
  }});
}

// Needs roomListPanel to be set. The password panel hangs from the lobby itself, where the
// navigation looks for it, and not from the list.
void BuildRoomList(GameObject* lobbyObject, LN_NetplayLobbyManager* lobby) {
  GameObject* panel = lobby->roomListPanel.get();
  lobby->searchInput = Input("Search", panel);
  lobby->noRoomsText = Label("No Rooms", panel, "No rooms")->gameObject();
  lobby->roomListContent = Child("Room List", panel)->transform();
  lobby->roomListEntryTemplate = RoomLine();

  lobby->passwordPanel = Panel("Password Panel", lobbyObject);
  lobby->passwordOnConnectInput = Input("Password", lobby->passwordPanel.get());
  LobbyButton("Enter", lobby->passwordPanel.get(), Calls(lobby, &LN_NetplayLobbyManager::EnterPassword));
  engine::Ref<GameObject> prompt(lobby->passwordPanel.get());
  LobbyButton("Cancel", lobby->passwordPanel.get(), [ref = engine::Ref<LN_NetplayLobbyManager>(lobby), prompt] {
    // The manager is told first, then the prompt is hidden; the two references are tested apart,
    // so the prompt closes even if the manager is gone.
    if (ref) ref->CancelPasswordInput();
    if (prompt) prompt->SetActive(false);
  });
}

void BuildRoomCreation(LN_NetplayLobbyManager* lobby) {
  GameObject* panel = lobby->createRoomPanel.get();
  lobby->roomNameInput = Input("Room Name", panel);
  lobby->passwordInput = Input("Room Password", panel);
  lobby->playerCount = Child("Player Count", panel)->AddComponent<engine::Slider>();
  // The range goes in before the value: a slider holds its value within its limits, so 8 set
  // against a smaller default maximum could be cut down.
  lobby->playerCount->SetMinValue(2);
  lobby->playerCount->SetMaxValue(kMaxRoomPlayers);
  lobby->playerCount->SetValue(kMaxRoomPlayers);

  // The map buttons pick the room's race; the picker shows the pick.
  GameObject* maps = Child("Map Selection", panel);
  auto* picker = maps->AddComponent<MapSelection>();
  picker->image = Child("Map Picture", maps)->AddComponent<engine::Image>();
  picker->text = Label("Map Name", maps);
  lobby->mapSelection = picker;
  engine::Ref<MapSelection> pickerRef(picker);
  if (auto list = MapList::Instance())
    for (const MapList::Map& map : list->maps)
      LobbyButton(map.referenceName, maps, [pickerRef, name = map.referenceName] {
        // The name was copied into the handler, so it doesn't depend on the list outliving the
        // button.
        if (pickerRef) pickerRef->SelectMap(name);
      });
  LobbyButton("Create", panel, Calls(lobby, &LN_NetplayLobbyManager::CreateRoomButton));
}

// A toggle per region the game may use, one for the automatic choice, and their pings.
void BuildRegionSelector(GameObject* lobbyObject) {
  GameObject* panel = Child("Regions", lobbyObject);
  panel->SetActive(false);
  auto* selector = panel->AddComponent<LN_RegionSelector>();
  selector->texts.push_back(Label("Region", panel));
  for (const std::string& code : NetplayRegions::Allowed()) {
    // Code, toggle and ping text are pushed in the same pass, so index i means the same region in
    // all three lists. The automatic choice has its own fields and stays out of them.
    selector->regionsNames.push_back(code);
    GameObject* toggle = Child(code, panel);
    selector->regions.push_back(toggle->AddComponent<engine::Toggle>());
    selector->pingTexts.push_back(Label("Ping", toggle));
  }
  GameObject* automatic = Child("Auto", panel);
  selector->autoToggle = automatic->AddComponent<engine::Toggle>();
  selector->autoPingText = Label("Ping", automatic);
  panel->SetActive(true);
}

}  // namespace

void BuildLobbyScreen(GameObject* canvas, LN_MainMenuHandler* menu) {
  GameObject* lobbyObject = Child("Lobby", canvas);
  lobbyObject->SetActive(false);
  auto* lobby = lobbyObject->AddComponent<LN_NetplayLobbyManager>();
  lobby->connectingPanel = Panel("Connecting Panel", lobbyObject);
  Label("Connecting", lobby->connectingPanel.get(), "Connecting...");
  lobby->createRoomPanel = Panel("Create Room Panel", lobbyObject);
  lobby->creatingRoomPanel = Panel("Creating Room Panel", lobbyObject);
  lobby->joinRandomRoomPanel = Panel("Quick Match Panel", lobbyObject);
  lobby->roomListPanel = Panel("Room List Panel", lobbyObject);
  lobby->sceneSelectionPanel = Panel("Scene Selection Panel", lobbyObject);
  BuildRoomList(lobbyObject, lobby);
  BuildRoomCreation(lobby);
  BuildRegionSelector(lobbyObject);

  // The navigation places these from left to right in the order they are created: 220 apart from
  // -880, so Quick Match stands at -880 and Back, the ninth, at 880.
  GameObject* bar = Child("Lobby Buttons", lobbyObject);
  LobbyButton("Quick Match", bar, Calls(lobby, &LN_NetplayLobbyManager::QuickMatchingButton));
  LobbyButton("New Room", bar, Calls(lobby, &LN_NetplayLobbyManager::CreateRoomMenuButton));
  LobbyButton("Rooms", bar, Calls(lobby, &LN_NetplayLobbyManager::ShowRoomsButton));
  LobbyButton("Ready", bar, Calls(lobby, &LN_NetplayLobbyManager::ReadyButton));
  LobbyButton("Bots", bar, Calls(lobby, &LN_NetplayLobbyManager::BotButton));
  LobbyButton("Start Game", bar, Calls(lobby, &LN_NetplayLobbyManager::StartGameButton));
  LobbyButton("Leave Room", bar, Calls(lobby, &LN_NetplayLobbyManager::LeaveRoom));
  LobbyButton("Disconnect", bar, Calls(lobby, &LN_NetplayLobbyManager::DisconnectButton));
  LobbyButton("Back", bar, Calls(lobby, &LN_NetplayLobbyManager::EnableCarSelectionMenu));

  // The menu's way in: online races from here on.
  engine::Ref<LN_MainMenuHandler> handler(menu);
  engine::Ref<GameObject> screen(lobbyObject);
  LobbyButton("Online", canvas, [handler, screen] {
    // Multiplayer is set before the lobby appears, so whatever starts up with it already finds the
    // online mode chosen.
    if (handler) handler->SetMultiplayer(1);
    if (screen) screen->SetActive(true);
  });
}
