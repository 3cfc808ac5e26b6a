/*
 * Walks the real lobby scene with a simulated pad, checking where the focus goes and which
 * navigation scope is active after each press. The fixture starts at the main menu, opens the
 * lobby from there, switches region and has two peers host rooms, one open and one locked. Each
 * test therefore begins with the room list showing both rooms and the focus on the Rooms button.
 * Scopes stack up from menu to lobby to password prompt, and Cancel goes back one level.
 */
#include "LobbyNavigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameScenes.h"
#include "OnlineTestSupport.h"
#include "PopupScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "input/UiNavigationScope.h"
#include "input/UiNavigationService.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/RoomProperties.h"
#include "support/PadPresses.h"

namespace {

using engine::GameObject;
using engine::net::NetworkClient;
using engine::net::ScriptedPeer;
using GameInput::UiNavigationScope;
using GameInput::UiNavigationService;
using test::PadPresses;

// The main menu's lobby, reached and walked with the pad; two peers host rooms in the eu region.
class LobbyNavigationTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    pad = std::make_unique<PadPresses>(harness);
    BuildPopup();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(1);
    PadPresses::Wire();
    harness.Step();
    menu = GameObject::Find("Main Menu Canvas")->GetComponent<UiNavigationScope>();
    // Focus is placed on the button and then submitted, so the lobby opens the way a pad user
    // would open it, with the menu as the scope to return to.
    UiNavigationService::Select(menu, GameObject::Find("Online"));
    pad->Submit();
    lobby = LN_NetplayLobbyManager::Instance();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
    GameObject::Find("eu")->GetComponent<engine::Toggle>()->SetIsOn(true);
    // Being in a lobby may still be true of the earlier connection just after the switch, so the
    // region is checked along with it.
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby() && NetworkClient::CloudRegion() == "eu"; }));
    // The rooms are opened after the region switch, so they belong to the region whose list the
    // lobby now shows.
    Host(first, "Alpha", "");
    Host(second, "Bravo", "secret");
    UiNavigationService::Select(UiNavigationService::Active(), GameObject::Find("Rooms"));
    pad->Submit();
    ASSERT_TRUE(Until([this] { return lobby->roomListEntries.size() == 2; }));
  }

  // An empty password leaves the lock entry as the settings wrote it. A given one replaces that
  // entry with text, which the lobby must still treat as locked.
  void Host(ScriptedPeer& peer, const std::string& room, const std::string& password) {
    Connect(peer);
    RoomProperties coast;
    coast.scene = "Coast Road";
    engine::net::RoomSettings settings = coast.Settings(4);
    // An older client's room: the lock listed as the password's text.
    if (!password.empty()) settings.customProperties.Set(RoomProperties::LockedKey, password);
    ASSERT_TRUE(peer.JoinOrCreate(room, settings));
  }

  // The room a focused line control belongs to.
  static std::string FocusedRoom() {
    GameObject* focused = PadPresses::Focused();
    engine::Transform* line = focused ? focused->transform()->parent() : nullptr;
    auto* room = line ? line->gameObject()->GetComponent<LN_UI_RoomListLine>() : nullptr;
    return room ? room->roomName + "/" + focused->name() : PadPresses::FocusedName();
  }

  std::unique_ptr<PadPresses> pad;
  UiNavigationScope* menu = nullptr;
  LN_NetplayLobbyManager* lobby = nullptr;
  // The hosts belong to the fixture, so they outlive SetUp and their rooms stay listed during the
  // test.
  ScriptedPeer first{"First"}, second{"Second"};
};

TEST_F(LobbyNavigationTest, ThePadWalksTheBarIntoTheRoomListAndCancelGoesBackToTheMenu) {
  EXPECT_EQ(UiNavigationService::Active(), lobby->GetComponent<UiNavigationScope>());
  EXPECT_TRUE(lobby->roomListPanel->activeSelf()) << "Submit on Rooms opened the list";
  EXPECT_EQ(PadPresses::FocusedName(), "Rooms");

  // Both rooms score alike, so the list goes by name.
  pad->Up();
  // The list lies above the bar, so Up from Rooms enters at its last line, Bravo; the next Up
  // reaches Alpha, and one more from the top line leaves for the search field.
  EXPECT_EQ(FocusedRoom(), "Bravo/Join");
  pad->Up();
  EXPECT_EQ(FocusedRoom(), "Alpha/Join");
  pad->Right();
  EXPECT_EQ(FocusedRoom(), "Alpha/Hide");
  pad->Up();
  EXPECT_EQ(PadPresses::FocusedName(), "Search");

  pad->Cancel();
  EXPECT_FALSE(lobby->gameObject()->activeSelf()) << "Cancel pressed Back";
  EXPECT_EQ(UiNavigationService::Active(), menu);
  // The menu gets back the focus it had when the lobby was opened.
  EXPECT_EQ(PadPresses::FocusedName(), "Online");
}

TEST_F(LobbyNavigationTest, ALockedRoomsPromptTakesThePadAndItsCancelClosesIt) {
  GameObject* bravo = lobby->roomListEntries.at("Bravo").get();
  // The button is looked up under Bravo's own line, because a search by name alone could find
  // another room's Join.
  UiNavigationService::Select(UiNavigationService::Active(), bravo->transform()->Find("Join")->gameObject());
  pad->Submit();
  ASSERT_TRUE(lobby->passwordPanel->activeSelf());
  EXPECT_EQ(UiNavigationService::Active(), lobby->passwordPanel->GetComponent<UiNavigationScope>());
  EXPECT_EQ(PadPresses::FocusedName(), "Password");
  pad->Down();
  EXPECT_EQ(PadPresses::FocusedName(), "Enter");
  pad->Right();
  EXPECT_EQ(PadPresses::FocusedName(), "Cancel");

  // The pad's cancel press closes the prompt and clears the room it was asked for, but must stop
  // there: the lobby stays open and takes the pad back.
  pad->Cancel();
  EXPECT_FALSE(lobby->passwordPanel->activeSelf());
  EXPECT_FALSE(lobby->selectedRoom.has_value());
  EXPECT_EQ(UiNavigationService::Active(), lobby->GetComponent<UiNavigationScope>());
  EXPECT_TRUE(lobby->gameObject()->activeSelf());
}

}  // namespace
