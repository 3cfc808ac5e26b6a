#include <gtest/gtest.h>

#include <string>

#include "GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkRoom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/NetplayRegions.h"
#include "OnlineTestSupport.h"

namespace {

using engine::GameObject;
using engine::net::NetworkClient;
using engine::net::ScriptedPeer;

// The main menu's online lobby, pressed through its buttons.
class LobbyScreenTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(1);
    harness.Step();
  }
  void Press(const std::string& name) {
    GameObject* button = GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::Button>()->onClick.Raise();
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(LobbyScreenTest, OnlineInAPickedRegionListsThePeersRoomsAndAPickedMapIsTheRoomsRace) {
  Press("Online");
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("Multiplayer"), 1);
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  auto* lobby = LN_NetplayLobbyManager::Instance();
  ASSERT_NE(lobby, nullptr);
  GameObject::Find("eu")->GetComponent<engine::Toggle>()->SetIsOn(true);
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby() && NetworkClient::CloudRegion() == "eu"; }));
  EXPECT_EQ(NetplayRegions::Picked(), "eu");

  ScriptedPeer host("Host");
  Connect(host);
  engine::net::RoomSettings settings;
  settings.maxPlayers = 4;
  settings.lobbyProperties = {"scene", "pwd"};
  settings.customProperties.Set("scene", "Coast Road");
  ASSERT_TRUE(host.JoinOrCreate("Coastal", settings));
  Press("Rooms");
  EXPECT_TRUE(lobby->roomListPanel->activeSelf());
  ASSERT_TRUE(Until([&] { return lobby->roomListEntries.count("Coastal") == 1; }));
  auto* line = lobby->roomListEntries.at("Coastal")->GetComponent<LN_UI_RoomListLine>();
  EXPECT_EQ(line->MapNameText->text(), "Coast Road");
  EXPECT_EQ(line->PlayerCountText->text(), "1/4");

  Press("New Room");
  EXPECT_TRUE(lobby->createRoomPanel->activeSelf());
  Press("Desert Sprint");
  lobby->roomNameInput->SetText("Dunes");
  Press("Create");
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  ScriptedPeer guest("Guest");
  Connect(guest);
  ASSERT_TRUE(guest.peer().JoinRoom("Dunes"));
  ASSERT_TRUE(Until([&] { return guest.peer().InRoom(); }));
  EXPECT_EQ(guest.peer().RoomScene(), "Desert Sprint");
  EXPECT_EQ(*guest.peer().CurrentRoom()->CustomProperties().GetInt("mode"), 2);
  ASSERT_TRUE(Until([] { return Scene() == "Desert Sprint"; })) << "the master loads the race for the room";
}

}  // namespace
