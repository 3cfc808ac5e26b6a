/*
 * Tests what the main lobby does in and around a room: passing on ready and bot flags, leaving,
 * choosing the scene and offering a room name. The fixture fills just the fields these tests need
 * and activates the lobby, which then logs in by itself. Some tests enter a peer's room and others
 * create one, and the result is read both from local prefs and from what the peer sees. The race
 * choice travels through the SelectedScene pref, which the fixture leaves for each test to set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkRoom.h"
#include "menu/LN_MainMenuHandler.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_PlayerListLine.h"
#include "online/RoomProperties.h"
#include "OnlineTestSupport.h"

namespace {

using engine::EncryptedPrefs;
using engine::GameObject;
using engine::net::NetworkClient;
using engine::net::ScriptedPeer;

class LobbyInRoomTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The stored nickname is the source of the "Kai Room" name offered in the last test.
    engine::PlayerPrefs::SetString("Nickname", "Kai");
    engine::SceneManager::RegisterScene("Race", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Race 2", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"Race", "Race 2"});
  }
  LN_NetplayLobbyManager* MakeLobby(bool randomizeRoomName = true) {
    auto* go = GameObject::Create("Lobby");
    go->SetActive(false);
    auto* made = go->AddComponent<LN_NetplayLobbyManager>();
    made->randomizeRoomName = randomizeRoomName;
    made->connectingPanel = GameObject::Create("Connecting");
    made->roomListPanel = GameObject::Create("Rooms");
    made->roomNameInput = GameObject::Create("Name")->AddComponent<engine::InputField>();
    made->playerCount = GameObject::Create("Players")->AddComponent<engine::Slider>();
    // The maximum is raised before the value, so that 8 is already within the slider's range when
    // it is set.
    made->playerCount->SetMaxValue(8);
    made->playerCount->SetValue(8);
    go->SetActive(true);
    return made;
  }
  // The lobby enters the room another player opened.
  void JoinHostsRoom(ScriptedPeer& host) {
    lobby = MakeLobby();
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
    Connect(host);
    RoomProperties hosted;
    hosted.scene = "Race";
    ASSERT_TRUE(host.JoinOrCreate("Hosted", hosted.Settings(4)));
    ASSERT_TRUE(Until([&] { return host.peer().InRoom(); }));
    // The room is joined directly by name, so no room list line or join button has to exist.
    ASSERT_TRUE(NetworkClient::JoinRoom("Hosted"));
    ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  }
  // The lobby here has no line template, so tests add lines to playerListEntries themselves. The
  // key must be the nickname, since that is how a player's ready change finds its line.
  LN_UI_PlayerListLine* Line(const std::string& nickname) {
    auto* line = GameObject::Create("Line " + nickname)->AddComponent<LN_UI_PlayerListLine>();
    line->PlayerReadyText = GameObject::Create("Ready")->AddComponent<engine::Text>();
    line->Register(nickname);
    lobby->playerListEntries[nickname] = line;
    return line;
  }
  // The result is empty both when the peer does not know this player and when the flag was never
  // set. An empty optional equals neither true nor false, so waits on either value hold out until
  // a real one arrives.
  std::optional<bool> ReadyAsSeenBy(ScriptedPeer& peer) {
    auto me = peer.peer().CurrentRoom()->GetPlayer(NetworkClient::LocalPlayer()->ActorNumber());
    return me ? me->CustomProperties().GetBool("Ready") : std::nullopt;
  }
  LN_NetplayLobbyManager* lobby = nullptr;
};

TEST_F(LobbyInRoomTest, ReadyAndBotsReachTheRoomAndLeavingResetsReady) {
  ScriptedPeer host("Host");
  JoinHostsRoom(host);
  auto* hostLine = Line("Host");
  // This line matches nobody in the room and starts ready, so a lobby that reset unknown lines
  // would be caught.
  auto* ghostLine = Line("Gone");
  ghostLine->SetPlayerReady(true);

  lobby->ReadyButton();
  ASSERT_TRUE(Until([&] { return ReadyAsSeenBy(host) == true; }));
  // The host sets its own flag from its side, which exercises the path from a remote property
  // change to the line's text.
  ASSERT_TRUE(host.peer().SetPlayerProperties(*host.peer().LocalPlayer(), {{"Ready", true}}));
  ASSERT_TRUE(Until([&] { return hostLine->isPlayerReady; }));
  EXPECT_EQ(hostLine->PlayerReadyText->text(), "Ready");
  EXPECT_TRUE(ghostLine->isPlayerReady) << "a line of nobody in the room is left alone";
  lobby->ReadyButton();
  ASSERT_TRUE(Until([&] { return ReadyAsSeenBy(host) == false; }));
  EXPECT_TRUE(hostLine->isPlayerReady) << "the host's own flag did not change";

  lobby->BotButton();
  // The pref changes within the call, while the room property has to travel, so just the latter is
  // awaited on the host's side.
  EXPECT_EQ(EncryptedPrefs::GetInt("Bots"), 1);
  ASSERT_TRUE(Until([&] { return host.peer().CurrentRoom()->CustomProperties().GetBool("bots") == true; }));
  lobby->BotButton();
  EXPECT_EQ(EncryptedPrefs::GetInt("Bots"), 0);
  ASSERT_TRUE(Until([&] { return host.peer().CurrentRoom()->CustomProperties().GetBool("bots") == false; }));

  // Only the master starts the race: a joiner's lobby does not even ask.
  lobby->StartGameButton();
  harness.StepFrames(10);
  EXPECT_EQ(host.peer().RoomScene(), "");
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "Only the master client loads a scene"));

  // Ready is switched on again and a panel opened, so that leaving has something to reset and
  // something to close.
  lobby->ReadyButton();
  ASSERT_TRUE(Until([&] { return ReadyAsSeenBy(host) == true; }));
  lobby->roomListPanel->SetActive(true);
  lobby->LeaveRoom();
  ASSERT_TRUE(Until([&] { return !lobby->wasInRoom; }));
  EXPECT_FALSE(NetworkClient::InRoom());
  // The flag must be an explicit false after leaving, as an unset one would fail this comparison.
  EXPECT_EQ(NetworkClient::LocalPlayer()->CustomProperties().GetBool("Ready"), false);
  EXPECT_FALSE(lobby->roomListPanel->activeSelf()) << "leaving closes the panels";
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); })) << "back in the lobby";
  lobby->LeaveRoom();  // outside a room: nothing to leave
}

TEST_F(LobbyInRoomTest, TheMastersSceneChoiceIsTheRoomsRace) {
  lobby = MakeLobby();
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  // A different race is stored first, so a SetScene call that has no effect can be told from one
  // that works.
  EncryptedPrefs::SetString("SelectedScene", "Race");
  lobby->SetScene("Race 2");
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Race") << "no main menu to hand it to";

  auto* menuObject = GameObject::Create("Main Menu");
  // The menu object stays inactive, so its handler's activation code does not run, yet SetScene
  // must still find it and store the choice.
  menuObject->SetActive(false);
  menuObject->AddComponent<LN_MainMenuHandler>();
  lobby->SetScene("Race 2");
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Race 2");

  lobby->CreateRoomButton();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  const std::string room = NetworkClient::CurrentRoom()->Name();
  ScriptedPeer guest("Guest");
  Connect(guest);
  ASSERT_TRUE(guest.peer().JoinRoom(room));
  ASSERT_TRUE(Until([&] { return guest.peer().InRoom(); }));
  EXPECT_EQ(*guest.peer().CurrentRoom()->CustomProperties().GetString("scene"), "Race 2");
  // No start button is pressed: creating the room is enough for the master to load the chosen
  // race. The guest joins afterwards and still learns of it.
  EXPECT_EQ(guest.peer().RoomScene(), "Race 2") << "the master loaded it for the room";
}

TEST_F(LobbyInRoomTest, WithoutAChosenRaceTheRoomStaysInTheMenuAndSaysWhy) {
  lobby = MakeLobby();
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  const std::string menu = engine::SceneManager::GetActiveScene().name();
  lobby->CreateRoomButton();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  // The frames give a scene load time to happen, so an unchanged scene name means that none was
  // begun.
  harness.StepFrames(5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), menu);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "No race scene chosen yet"));
}

TEST_F(LobbyInRoomTest, StartOffersARoomNameAfterTheNickname) {
  lobby = MakeLobby();
  harness.Step();
  const std::string offered = lobby->roomNameInput->text();
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  ASSERT_EQ(offered.rfind("Kai Room ", 0), 0u) << offered;
  // "Kai Room " is nine characters, so the rest is the number: "Kai Room 42" would give 42. The
  // conversion throws if no number follows.
  const int n = std::stoi(offered.substr(9));
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 9999);
  EXPECT_EQ(lobby->roomNameInput->characterLimit(), LN_NetplayLobbyManager::MaxRoomNameLength);

  // With no name offered the field stays empty, but the length limit must still be applied.
  auto* plain = MakeLobby(false);
  harness.Step();
  EXPECT_EQ(plain->roomNameInput->text(), "");
  EXPECT_EQ(plain->roomNameInput->characterLimit(), LN_NetplayLobbyManager::MaxRoomNameLength);
}

}  // namespace
