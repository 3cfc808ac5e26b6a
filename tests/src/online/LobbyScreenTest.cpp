/*
 * Plays the online lobby of the main menu as a player would, raising the click events of buttons
 * found by name in the registered game scenes. The fixture loads the menu, and GoOnline then takes
 * the client into the eu region, which both tests need before they can meet other players. One
 * test hosts a room and lets a scripted guest in; the other joins a room whose scripted master is
 * already racing. Since network answers and scene loads take frames, each such step is followed by
 * a wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "account/PlayerCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "online/LN_NetplayHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/NetplayRegions.h"
#include "online/RoomProperties.h"
#include "OnlineTestSupport.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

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
    // One frame lets the loaded menu start up before a test looks for its buttons.
    harness.Step();
  }
  // Raises the click event directly, so neither pointer input nor the button's place on screen
  // plays a part. An unknown name fails with that name in the message.
  void Press(const std::string& name) {
    GameObject* button = GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::Button>()->onClick.Raise();
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
  /// Online in the eu region, as the player picks it.
  void GoOnline() {
    Press("Online");
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
    GameObject::Find("eu")->GetComponent<engine::Toggle>()->SetIsOn(true);
    // Both conditions are needed: InLobby may still be true from the connection made before the
    // region was switched.
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby() && NetworkClient::CloudRegion() == "eu"; }));
  }
};

TEST_F(LobbyScreenTest, OnlineInAPickedRegionListsThePeersRoomsAndAPickedMapIsTheRoomsRace) {
  GoOnline();
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("Multiplayer"), 1);
  auto* lobby = LN_NetplayLobbyManager::Instance();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(NetplayRegions::Picked(), "eu");

  ScriptedPeer host("Host");
  Connect(host);
  RoomProperties coastal;
  coastal.scene = "Coast Road";
  // The limit of 4 and the host as the one player inside give the "1/4" read from the line below.
  ASSERT_TRUE(host.JoinOrCreate("Coastal", coastal.Settings(4)));
  Press("Rooms");
  EXPECT_TRUE(lobby->roomListPanel->activeSelf());
  ASSERT_TRUE(Until([&] { return lobby->roomListEntries.count("Coastal") == 1; }));
  auto* line = lobby->roomListEntries.at("Coastal")->GetComponent<LN_UI_RoomListLine>();
  EXPECT_EQ(line->MapNameText->text(), "Coast Road");
  EXPECT_EQ(line->PlayerCountText->text(), "1/4");

  Press("New Room");
  EXPECT_TRUE(lobby->createRoomPanel->activeSelf());
  // Pressing a map's button picks it for the new room along with its mode, which is why the guest
  // later reads mode 2 although the test sets no mode.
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

TEST_F(LobbyScreenTest, JoiningARoomWhoseMasterIsRacingShowsTheMastersCarInThePlayersRace) {
  std::vector<int> announced;
  // Subscribed before going online, so an announcement delivered during the join is recorded too.
  LN_NetplayHandler::OnNetworkPlayerSpawned.AddHandler([&](int id) { announced.push_back(id); });
  GoOnline();

  // The master is on the road already: its car is out and announced before the player comes.
  ScriptedPeer master("Master");
  Connect(master);
  RoomProperties night;
  night.scene = "Night Highway";
  ASSERT_TRUE(master.JoinOrCreate("Night Owls", night.Settings(0)));
  ASSERT_TRUE(Until([&] { return master.peer().InRoom(); }));
  ASSERT_TRUE(master.peer().LoadLevel("Night Highway"));
  const int car = master.PublishCar(*PlayerCars::Instance()->GetCarPathNetplay(1),
                                    [](double) { return engine::net::NetworkArgs{}; });
  // OthersBuffered keeps the call for players who join later. The player is not in the room yet,
  // so this buffer is the one way the announcement can reach it.
  ASSERT_TRUE(master.peer().SendRpc(LN_NetplayHandler::SceneViewId, "NetworkPlayerSpawnedRPC",
                                    engine::net::RpcTarget::OthersBuffered, {int32_t{car}}));

  Press("Rooms");
  auto* lobby = LN_NetplayLobbyManager::Instance();
  // The entry must exist before its button can be pressed, and opening the panel does not promise
  // that the list is already filled.
  ASSERT_TRUE(Until([&] { return lobby->roomListEntries.count("Night Owls") == 1; }));
  harness.Step();  // the line's button answers from its first frame on
  lobby->roomListEntries.at("Night Owls")->GetComponent<LN_UI_RoomListLine>()->JoinRoomButton->onClick.Raise();
  ASSERT_TRUE(Until([] { return Scene() == "Night Highway"; }));
  harness.Step();

  // The id returned to the master when it published the car finds the same car here, because a
  // view has one id on all clients.
  engine::net::NetworkView* view = engine::net::NetworkView::Find(car);
  ASSERT_NE(view, nullptr) << "the master's car is built in the player's race";
  EXPECT_EQ(view->gameObject()->scene().name(), "Night Highway");
  ASSERT_NE(view->GetComponent<LN_PlayerHandler>(), nullptr);
  EXPECT_TRUE(view->GetComponent<LN_PlayerHandler>()->IsRemote());
  // Comparing the whole vector also catches duplicates: the announcement must survive the change
  // of scene and arrive exactly once.
  EXPECT_EQ(announced, std::vector<int>{car}) << "the announcement reached the race";
}

}  // namespace
