/*
 * Runs the lobby manager against scripted peers that play the other players. The fixture builds
 * the lobby by hand, with its panels and inputs, and waits until the client is in the network
 * lobby. A test then opens rooms on one side, acts on the other and waits with Until, because
 * answers arrive some frames after the request. Results are read from state shared by the whole
 * process: the network client's current room, the saved preferences, the popup and the reported
 * "MP Match" events.
 */
#include <gtest/gtest.h>

#include "OnlineTestSupport.h"
#include "community/PlayerId.h"
#include "community/VoteKickRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/RoomProperties.h"
#include "support/PopupTestSupport.h"

namespace {

using engine::EncryptedPrefs;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::net::NetworkClient;
using engine::net::RoomSettings;
using engine::net::ScriptedPeer;
using onlinetest::Reported;

// A room as another player's lobby would open it.
RoomSettings PeerRoom(const std::string& password, int mode, int speed) {
  // Amount 50 and aggression 60 differ from the 30 and 40 that a room made here without stored
  // values carries, so a joiner's preferences show clearly that they came from this room.
  RoomProperties room;
  room.scene = "Race";
  room.mode = mode;
  room.trafficAmount = 50;
  room.trafficAggression = 60;
  room.trafficSpeed = speed;
  // The limit of 8 comes back as "maxPlayers":8 in the event reported on joining.
  return room.Settings(8, password);
}

class LobbyRoomsTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The scene has no content. It has to be registered and in the build list so that a room's
    // master can load it by name.
    engine::SceneManager::RegisterScene("Race", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"Race"});
    popup = test::MakePopup();
    auto* go = GameObject::Create("Lobby");
    // The object stays inactive while its fields are filled and is switched on at the end, so the
    // manager starts with its panels and inputs in place.
    go->SetActive(false);
    lobby = go->AddComponent<LN_NetplayLobbyManager>();
    lobby->connectingPanel = GameObject::Create("Connecting");
    lobby->passwordPanel = GameObject::Create("Password");
    auto input = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::InputField>(); };
    lobby->roomNameInput = input("Name");
    lobby->passwordInput = input("Password input");
    lobby->passwordOnConnectInput = input("Password to join");
    lobby->playerCount = GameObject::Create("Players")->AddComponent<engine::Slider>();
    go->SetActive(true);
    // Tests press buttons and join rooms straight away, which needs a client already in the lobby.
    // A fatal failure here makes gtest skip the test body.
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  }
  // The other player opens its room and the lobby lists it.
  void Open(ScriptedPeer& host, const std::string& name, const RoomSettings& settings) {
    Connect(host);
    ASSERT_TRUE(host.JoinOrCreate(name, settings));
    // Tests read the entry with at(name) right after this call, so the helper returns once the
    // listing has arrived and not merely once the room exists.
    ASSERT_TRUE(Until([&] { return lobby->cachedRoomList.count(name) == 1; }));
  }
  PopupSystem::Popup* popup = nullptr;
  LN_NetplayLobbyManager* lobby = nullptr;
};

TEST_F(LobbyRoomsTest, CreatedRoomCarriesTheRaceSettingsButNeverThePassword) {
  EncryptedPrefs::SetString("SelectedScene", "Race");
  // The room takes its race settings from these stored choices. Mode 3 and speed 140 are set here,
  // while amount and aggression are left unset and appear below as 30 and 40.
  EncryptedPrefs::SetInt("SelectedModeIndex", 3);
  PlayerPrefs::SetInt("TrafSpeedRun", 140);
  // The maximum is raised before the value is set, so the slider's range has room for 6.7.
  lobby->playerCount->SetMaxValue(20);
  // 6.7 tells truncation from rounding: truncated it gives 6 players, rounded it would give 7.
  lobby->playerCount->SetValue(6.7f);
  lobby->roomNameInput->SetText("Night Run");
  lobby->passwordInput->SetText("Secret");
  lobby->CreateRoomButton();

  ScriptedPeer watcher("Watcher");
  Connect(watcher);
  // The watcher stays in the lobby without entering the room, so it sees the public listing alone.
  // The full properties are read further down from the creator's own side.
  ASSERT_TRUE(watcher.peer().JoinLobby());
  ASSERT_TRUE(Until([&] { return watcher.rooms().count("Night Run") == 1; }));
  const auto& listed = watcher.rooms().at("Night Run");
  EXPECT_EQ(listed.maxPlayers, 6) << "the slider's value truncated";
  EXPECT_EQ(listed.properties.GetBool("pwd"), true);
  EXPECT_EQ(*listed.properties.GetString("scene"), "Race");
  EXPECT_FALSE(listed.properties.Contains("mode")) << "only scene and pwd are listed";

  auto room = NetworkClient::CurrentRoom();
  ASSERT_NE(room, nullptr);
  const auto& props = room->CustomProperties();
  EXPECT_EQ(props.GetInt("mode"), 3);
  EXPECT_EQ(props.GetInt("trAm"), 30);
  EXPECT_EQ(props.GetInt("trAg"), 40);
  EXPECT_EQ(props.GetInt("trSp"), 140);
  // The room also records who made it, as the creator's player id.
  EXPECT_EQ(*props.GetString("cr"), Moderation::PlayerId::Local());
  auto matches = Reported("MP Match");
  ASSERT_EQ(matches.size(), 1u);
  // A substring match lets other fields stand around this part of the event, but the fields named
  // here must keep their order.
  EXPECT_NE(matches[0].find(R"({"result":"created","map":"Race","mode":3,"players":1,"maxPlayers":6,"isMaster":true,"code":0})"),
            std::string::npos)
      << matches[0];

  // The password the creator typed is the one the service asks of joiners; the master loads the race.
  ASSERT_TRUE(watcher.peer().JoinRoom("Night Run", "secret"));
  // JoinRoom returning true means just that the request went out; the refusal follows later with
  // code 32006. The wrong password differs from the right one by the case of one letter, so the
  // comparison must be case-sensitive.
  ASSERT_TRUE(Until([&] { return watcher.Saw("join failed 32006"); }));
  ASSERT_TRUE(watcher.peer().JoinRoom("Night Run", "Secret"));
  ASSERT_TRUE(Until([&] { return watcher.peer().InRoom(); }));
  EXPECT_EQ(watcher.peer().RoomScene(), "Race");
}

TEST_F(LobbyRoomsTest, PasswordJoinIsJudgedByTheServiceAndEnteringCopiesTheRoomsChoices) {
  ScriptedPeer host("Host");
  Open(host, "Locked", PeerRoom("Secret", 2, 120));
  EXPECT_EQ(lobby->cachedRoomList.at("Locked").properties.GetBool("pwd"), true);
  // Stands in for the player picking the room from the list; EnterPassword joins whatever room is
  // selected.
  lobby->selectedRoom = lobby->cachedRoomList.at("Locked");

  lobby->passwordOnConnectInput->SetText("secret");
  lobby->EnterPassword();
  ASSERT_TRUE(Until([&] { return popup->currentPopup() != nullptr; }));
  EXPECT_EQ(popup->currentPopup()->title, "!");
  EXPECT_EQ(popup->currentPopup()->description, lobby->wrongPassword.GetLocalizedString());
  EXPECT_FALSE(NetworkClient::InRoom());
  EXPECT_TRUE(lobby->passwordPanel->activeSelf()) << "the prompt stays for another try";
  EXPECT_TRUE(lobby->selectedRoom.has_value());
  // back() takes the latest event, the one for the attempt just made.
  EXPECT_NE(Reported("MP Match").back().find(R"("result":"join_failed")"), std::string::npos);
  EXPECT_NE(Reported("MP Match").back().find(R"("code":32006)"), std::string::npos);
  // The next attempt has to start from the lobby, so the test waits until the client has returned
  // there after the refusal.
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); })) << "back in the lobby";

  // The room is not selected again: the selection kept after the failure has to be enough for the
  // second try.
  lobby->passwordOnConnectInput->SetText("Secret");
  lobby->EnterPassword();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  // From here on the stored choices must equal the host's room: mode 2, amount 50, aggression 60
  // and speed 120.
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Race");
  EXPECT_EQ(EncryptedPrefs::GetInt("SelectedModeIndex"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafAmountRun"), 50);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafAgressionRun"), 60);
  EXPECT_EQ(PlayerPrefs::GetInt("TrafSpeedRun"), 120);
  EXPECT_EQ(NetworkClient::LocalPlayer()->CustomProperties().GetBool("Ready"), false);
  EXPECT_TRUE(lobby->wasInRoom);
  EXPECT_NE(Reported("MP Match").back().find(R"("result":"joined","map":"Race","mode":2,"players":2,"maxPlayers":8,"isMaster":false)"),
            std::string::npos)
      << Reported("MP Match").back();
}

// The room's kick list bars a player from coming back: the lobby leaves at once and says why.
TEST_F(LobbyRoomsTest, APlayerOnTheRoomsKickListCannotComeBack) {
  // The unlisted round comes first as a control. Its room has a kick list of the same length
  // without the player's id, so the second round shows that the id, and not the mere presence of a
  // list, turns the player away.
  for (bool listed : {false, true}) {
    SCOPED_TRACE(listed);
    ScriptedPeer host("Host");
    RoomSettings settings = PeerRoom("", 0, 100);
    settings.customProperties.Set(Moderation::VoteKickRules::KickedProperty,
                                  std::vector<std::string>{"someone", listed ? Moderation::PlayerId::Local() : "else"});
    const std::string name = listed ? "Barred" : "Open";
    Open(host, name, settings);
    // A marker the room could not have supplied, since its scene is "Race". If it is still there
    // afterwards, nothing was copied.
    EncryptedPrefs::SetString("SelectedScene", "Elsewhere");
    ASSERT_TRUE(NetworkClient::JoinRoom(name));
    // The host sees a second player enter in both rounds: a barred player does get in first and is
    // taken out by its own lobby.
    ASSERT_TRUE(Until([&] { return host.Saw("entered 2"); }));
    // Gives the lobby time to read the list and leave. The unlisted round has no event to wait
    // for, so a fixed time serves both.
    harness.StepSeconds(1);
    EXPECT_EQ(NetworkClient::InRoom(), !listed);
    EXPECT_EQ(popup->currentPopup() != nullptr, listed);
    EXPECT_EQ(lobby->wasInRoom, !listed);
    EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), listed ? "Elsewhere" : "Race")
        << "a barred player takes nothing from the room";
    if (!listed) {
      // The next round joins another room, so this one has to be left completely first.
      NetworkClient::LeaveRoom();
      ASSERT_TRUE(Until([] { return !NetworkClient::InRoom(); }));
    }
  }
}

TEST_F(LobbyRoomsTest, QuickMatchNeverEntersAPasswordRoom) {
  ScriptedPeer locked("Locked host");
  // The locked room is the sole one open, so a random match finds nothing to enter.
  Open(locked, "Locked", PeerRoom("Secret", 0, 100));
  lobby->QuickMatchingButton();
  // No free room: the lobby makes its own instead.
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  EXPECT_NE(NetworkClient::CurrentRoom()->Name(), "Locked");
  EXPECT_EQ(NetworkClient::CurrentRoom()->PlayerCount(), 1);
  const auto matches = Reported("MP Match");
  // The order matters: the failed random match is reported first, then the room created in its
  // place.
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_NE(matches[0].find(R"("result":"random_failed")"), std::string::npos) << matches[0];
  EXPECT_NE(matches[1].find(R"("result":"created")"), std::string::npos) << matches[1];
}

TEST_F(LobbyRoomsTest, QuickMatchJoinsAnOpenRoom) {
  ScriptedPeer locked("Locked host"), open("Open host");
  Open(locked, "Locked", PeerRoom("Secret", 0, 100));
  // The rooms differ in speed, 100 against 90, so the stored 90 below confirms that the settings
  // came from the open one.
  Open(open, "Open", PeerRoom("", 1, 90));
  lobby->QuickMatchingButton();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  EXPECT_EQ(NetworkClient::CurrentRoom()->Name(), "Open");
  EXPECT_EQ(PlayerPrefs::GetInt("TrafSpeedRun"), 90);
}

}  // namespace

namespace {

TEST_F(LobbyRoomsTest, OnlyTheMasterOfARoomTheLobbyMadeWritesItsKickList) {
  EncryptedPrefs::SetString("SelectedScene", "Race");
  lobby->roomNameInput->SetText("Kick Test");
  lobby->CreateRoomButton();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  ScriptedPeer rogue("Rogue");
  Connect(rogue);
  ASSERT_TRUE(rogue.peer().JoinRoom("Kick Test"));
  ASSERT_TRUE(Until([&] { return rogue.peer().InRoom(); }));

  // A member who is not the master bars the room's own maker.
  const std::string maker = Moderation::PlayerId::Local();
  rogue.peer().CurrentRoom()->SetCustomProperties({{"kick", maker}});
  // This write is a marker. Both come from the same peer in this order, so once the note shows up
  // the earlier one has been dealt with, and the check below does not simply run too early.
  rogue.peer().CurrentRoom()->SetCustomProperties({{"note", std::string("after")}});
  auto room = NetworkClient::CurrentRoom();
  ASSERT_TRUE(Until([&] { return room->CustomProperties().Contains("note"); }));
  EXPECT_FALSE(Moderation::VoteKickRules::IsKicked(room.get(), maker));
}

}  // namespace
