/*
 * Drives the two-player lobby through login, room making, joining, ready flags, start, kicking and
 * reconnecting, with scripted peers standing for the other clients. The fixture builds the screen
 * in code, and tests then call its button methods or feed it room listings. Network results arrive
 * over later frames, so tests step the harness or wait with Until before reading them. What
 * matters to another client is read from the peer's side too, such as the scene the room has
 * loaded.
 */
#include "online/LN_NetplayLobbyManagerDummy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "community/UserText.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_PlayerListLine.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/RoomProperties.h"
#include "OnlineTestSupport.h"

namespace {

using engine::EncryptedPrefs;
using engine::GameObject;
using engine::net::NetworkClient;
using engine::net::RoomListing;
using engine::net::RoomSettings;
using engine::net::RpcTarget;
using engine::net::ScriptedPeer;

// Peers address their KickPlayerRPC calls to this view id, so it has to be the one MakeLobby gives
// the lobby's NetworkView.
constexpr int kLobbyView = 9;

engine::Text* TextUnder(GameObject& root, const char* name) {
  auto* child = GameObject::Create(name);
  child->transform()->SetParent(root.transform());
  return child->AddComponent<engine::Text>();
}

class LobbyDummyTest : public onlinetest::OnlineTest {
 protected:
  // The race is registered, put at build index 0 and chosen in the prefs before a lobby exists, so
  // a room made later has a scene to start and NameFromIndex(0) has an answer.
  void SetUp() override {
    OnlineTest::SetUp();
    onlinetest::BanDarn();
    engine::SceneManager::RegisterScene("Race", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"Race"});
    EncryptedPrefs::SetString("SelectedScene", "Race");
  }
  // The lobby screen; it logs in as soon as it is enabled.
  LN_NetplayLobbyManagerDummy* MakeLobby(const std::string& nickname) {
    auto* go = GameObject::Create("Two-player lobby");
    // The object stays inactive until the panels, inputs and templates are in place, because
    // activation starts a login that reads the nickname field and switches panels.
    go->SetActive(false);
    go->AddComponent<engine::net::NetworkView>()->viewId = kLobbyView;
    lobby = go->AddComponent<LN_NetplayLobbyManagerDummy>();
    // With randomizing off, the field keeps exactly the nickname passed in, including the empty
    // one that the login test needs.
    lobby->randomizeInputName = false;
    for (auto* panel : {&lobby->connectingPanel, &lobby->selectionPanel, &lobby->createRoomPanel,
                        &lobby->creatingRoomPanel, &lobby->joinRandomRoomPanel, &lobby->joiningPanel,
                        &lobby->roomListPanel, &lobby->playerListPanel, &lobby->sceneSelectionPanel})
      *panel = GameObject::Create("Panel");
    lobby->kickPlayerPanel = GameObject::Create("Kick panel");
    // The question text sits on a child of the panel; the kick test fetches it as the panel's
    // first child.
    TextUnder(*lobby->kickPlayerPanel, "Question");
    lobby->kickPlayerPanel->SetActive(false);
    lobby->playerNameInput = GameObject::Create("Nickname")->AddComponent<engine::InputField>();
    lobby->playerNameInput->SetText(nickname);
    lobby->roomNameInput = GameObject::Create("Room name")->AddComponent<engine::InputField>();
    lobby->selectedMapText = GameObject::Create("Map")->AddComponent<engine::Text>();
    lobby->connectionStatusText = GameObject::Create("Status")->AddComponent<engine::Text>();
    lobby->startGameButton = GameObject::Create("Start");
    lobby->readyOnImage = GameObject::Create("Ready image")->AddComponent<engine::Image>();
    lobby->roomListContent = GameObject::Create("Rooms")->transform();
    lobby->playerListContent = GameObject::Create("Players")->transform();
    // A template is a name and a function that builds the line on the root it is given, so each
    // room line gets its own map text and join button.
    lobby->roomListEntryTemplate = std::make_shared<engine::Prefab>(engine::Prefab{"Room line", [](GameObject& root) {
      auto* line = root.AddComponent<LN_UI_RoomListLine>();
      line->MapNameText = TextUnder(root, "Map");
      line->JoinRoomButton = root.AddComponent<engine::Button>();
    }});
    // These lines are given no KickButton, so the lobby's ready and kick logic is exercised
    // without one.
    lobby->playerListEntryTemplate =
        std::make_shared<engine::Prefab>(engine::Prefab{"Player line", [](GameObject& root) {
          auto* line = root.AddComponent<LN_UI_PlayerListLine>();
          line->PlayerNameText = TextUnder(root, "Name");
          line->PlayerReadyText = TextUnder(root, "Ready");
        }});
    go->SetActive(true);
    return lobby;
  }
  // The helpers that assert return void because a failing ASSERT macro returns from the function
  // it stands in.
  void LoggedIn(const std::string& nickname) {
    MakeLobby(nickname);
    ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  }
  // The game makes its two-player room and the guest joins it.
  void HostWith(ScriptedPeer& guest) {
    LoggedIn("Kai");
    lobby->roomNameInput->SetText("Duo");
    lobby->CreateRoomButton();
    ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
    Connect(guest);
    ASSERT_TRUE(guest.peer().JoinRoom("Duo"));
    // Waiting for two list entries, not just for the guest's join, means the lobby itself has
    // noticed the guest before a test goes on.
    ASSERT_TRUE(Until([&] { return lobby->playerListEntries.size() == 2; }));
  }
  // The peer writes its own player property; the five frames let the change travel to the game and
  // into the lobby's list before a test reads it.
  void SetReady(ScriptedPeer& peer, bool ready) {
    ASSERT_TRUE(peer.peer().SetPlayerProperties(*peer.peer().LocalPlayer(), {{"Ready", ready}}));
    harness.StepFrames(5);
  }
  bool StartShown() const { return lobby->startGameButton->activeSelf(); }
  // The lookup throws for a nickname without a line, so a missing player fails the test instead of
  // reading as not ready.
  std::string ReadyText(const std::string& nickname) const {
    return lobby->playerListEntries.at(nickname)->PlayerReadyText->text();
  }
  LN_NetplayLobbyManagerDummy* lobby = nullptr;
};

TEST_F(LobbyDummyTest, LoginRefusesAnEmptyOrFlaggedNickname) {
  MakeLobby("");
  harness.Step();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "Player Name is invalid."));
  // The error count is kept because both refusals are errors: the second must raise it by exactly
  // one, which a search for the message alone could not show.
  const int errors = log().Count(engine::LogType::Error);
  lobby->playerNameInput->SetText("darn it");
  lobby->LoginButton();
  EXPECT_EQ(log().Count(engine::LogType::Error), errors + 1) << "a name the filter flags is refused too";
  // A few frames pass so that a connection wrongly begun by either attempt would have time to
  // show.
  harness.StepFrames(5);
  EXPECT_FALSE(NetworkClient::IsConnected());

  lobby->playerNameInput->SetText("Kai");
  lobby->LoginButton();
  // These checks run before any frame is stepped, so the panel, nickname, rates and scene syncing
  // must be set within LoginButton itself.
  EXPECT_TRUE(lobby->connectingPanel->activeSelf());
  EXPECT_EQ(NetworkClient::Nickname(), "Kai");
  EXPECT_EQ(NetworkClient::SendRate(), 30);
  EXPECT_EQ(NetworkClient::SerializationRate(), 30);
  EXPECT_TRUE(NetworkClient::AutomaticallySyncScene());
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  EXPECT_TRUE(lobby->selectionPanel->activeSelf());
  EXPECT_FALSE(lobby->connectingPanel->activeSelf());
  // One more frame gives the lobby a chance to write its new state into the status text.
  harness.Step();
  EXPECT_EQ(lobby->connectionStatusText->text(), "Connection Status: JoinedLobby");
}

TEST_F(LobbyDummyTest, TheMasterStartsOnlyWhenBothPlayersAreReady) {
  LoggedIn("Kai");
  lobby->roomNameInput->SetText("Duo");
  lobby->CreateRoomButton();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  EXPECT_TRUE(lobby->playerListPanel->activeSelf());
  lobby->ReadyButton();
  harness.StepFrames(5);
  EXPECT_FALSE(StartShown()) << "alone in the room, even when ready";
  // Grey is the image's ready colour and black its not-ready colour, as the later check after a
  // second press shows.
  EXPECT_EQ(lobby->readyOnImage->color(), engine::Color::grey());

  ScriptedPeer guest("Guest");
  Connect(guest);
  ASSERT_TRUE(guest.peer().JoinRoom("Duo"));
  ASSERT_TRUE(Until([&] { return lobby->playerListEntries.size() == 2; }));
  // The master became ready before the guest arrived, and its line must still say so once the list
  // has grown.
  EXPECT_EQ(ReadyText("Kai"), "Ready");
  EXPECT_EQ(ReadyText("Guest"), "Not Ready");
  EXPECT_FALSE(StartShown());

  // The method is called directly although the button is hidden, so the refusal has to come from
  // StartGameButton and not merely from the button being out of reach.
  lobby->StartGameButton();
  harness.StepFrames(5);
  EXPECT_FALSE(lobby->joiningPanel->activeSelf()) << "a start before the guest is ready is refused";
  EXPECT_TRUE(NetworkClient::CurrentRoom()->IsOpen());
  EXPECT_EQ(guest.peer().RoomScene(), "");

  SetReady(guest, true);
  EXPECT_EQ(ReadyText("Guest"), "Ready");
  EXPECT_TRUE(StartShown());
  SetReady(guest, false);
  EXPECT_FALSE(StartShown());
  // ReadyButton toggles, so this press withdraws the master's flag while the guest sets its own:
  // one of two is ready and the button stays hidden. The next press makes it two of two.
  lobby->ReadyButton();
  SetReady(guest, true);
  EXPECT_FALSE(StartShown()) << "the master itself is no longer ready";
  EXPECT_EQ(lobby->readyOnImage->color(), engine::Color::black());
  lobby->ReadyButton();
  harness.StepFrames(5);
  ASSERT_TRUE(StartShown());

  lobby->StartGameButton();
  EXPECT_TRUE(lobby->joiningPanel->activeSelf());
  // The guest's view of the room is what counts here: the scene has to reach it over the network,
  // not just load on the master.
  ASSERT_TRUE(Until([&] { return guest.peer().RoomScene() == "Race"; }));
  EXPECT_FALSE(guest.peer().CurrentRoom()->IsOpen()) << "closed to anyone else once the race loads";
}

TEST_F(LobbyDummyTest, AJoinerSeesTheMastersMapAndNeverTheStartButton) {
  LoggedIn("Kai");
  ScriptedPeer host("Host");
  Connect(host);
  RoomSettings settings;
  settings.maxPlayers = 2;
  // The scene key is named as a lobby property so that the room list can show the map to a client
  // that has not joined; the line's map text is read below from outside the room.
  settings.lobbyProperties = {std::string(RoomProperties::SceneKey)};
  settings.customProperties.Set(RoomProperties::SceneKey, "Race");
  ASSERT_TRUE(host.JoinOrCreate("Hosted", settings));
  lobby->ShowRoomsButton();
  EXPECT_TRUE(lobby->roomListPanel->activeSelf());
  ASSERT_TRUE(Until([&] { return lobby->roomListEntries.count("Hosted") == 1; }));
  auto* line = lobby->roomListEntries.at("Hosted")->GetComponent<LN_UI_RoomListLine>();
  EXPECT_EQ(line->MapNameText->text(), "Race");

  // Both prefs are set to values that differ from the room's, so joining is seen to overwrite
  // them: "Elsewhere" becomes "Race" and Bots goes from 1 to 0.
  EncryptedPrefs::SetString("SelectedScene", "Elsewhere");
  EncryptedPrefs::SetInt("Bots", 1);
  // The line wires its button when it starts, so a frame has to pass before the click is raised.
  harness.Step();
  line->JoinRoomButton->onClick.Raise();
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  EXPECT_EQ(lobby->selectedMapText->text(), "Map: Race");
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Race");
  EXPECT_EQ(EncryptedPrefs::GetInt("Bots"), 0);

  lobby->ReadyButton();
  SetReady(host, true);
  EXPECT_EQ(ReadyText("Host"), "Ready");
  EXPECT_EQ(ReadyText("Kai"), "Ready");
  EXPECT_FALSE(StartShown()) << "only the master may start";
  // With both players ready, the one thing left to stop the start is that this client is not the
  // master.
  lobby->StartGameButton();
  harness.StepFrames(5);
  EXPECT_EQ(host.peer().RoomScene(), "") << "a joiner's start loads nothing";

  // The joiner calls no load of its own; its active scene changes because login turned on
  // automatic scene syncing.
  ASSERT_TRUE(host.peer().LoadLevel("Race"));
  ASSERT_TRUE(Until([] { return engine::SceneManager::GetActiveScene().name() == "Race"; }));
}

// Another client wrote the room's scene text: it shows as plain, cleaned text of room-name length.
TEST_F(LobbyDummyTest, TheListedSceneTextIsShownPlainAndShort) {
  LoggedIn("Kai");
  RoomListing listing;
  listing.name = "Marked";
  listing.maxPlayers = 2;
  // The text is 102 characters long: 21 of marked-up name, one line break and 80 letters. That is
  // well over the limit of 32, so the size check below shows a real cut.
  listing.properties.Set(RoomProperties::SceneKey, "<size=400>Race</size>\n" + std::string(80, 'x'));
  lobby->OnRoomListUpdate({listing});
  harness.Step();
  auto* line = lobby->roomListEntries.at("Marked")->GetComponent<LN_UI_RoomListLine>();
  EXPECT_FALSE(line->MapNameText->richText());
  // The expected text comes from the same cleaning function, so the length and line-break checks
  // after it pin down the result independently.
  EXPECT_EQ(line->MapNameText->text(),
            Censorship::UserText::ForDisplay(*listing.properties.GetString(RoomProperties::SceneKey), LN_NetplayLobbyManager::MaxRoomNameLength));
  EXPECT_EQ(line->MapNameText->text().size(), 32u);
  EXPECT_EQ(line->MapNameText->text().find('\n'), std::string::npos);
}

TEST_F(LobbyDummyTest, RoomListKeepsOpenRoomsUntilAnUpdateDropsThem) {
  LoggedIn("Kai");
  auto room = [](const char* name, bool open = true, bool removed = false) {
    RoomListing listing;
    listing.name = name;
    listing.maxPlayers = 2;
    listing.open = open;
    listing.removed = removed;
    return listing;
  };
  struct Step {
    std::vector<RoomListing> update;
    std::vector<std::string> listed;
  };
  // An update lists changes, not the whole set of rooms. After A and B arrive, closing B leaves A,
  // an empty update changes nothing, and A goes only when it is marked removed.
  const Step steps[] = {
      {{room("A"), room("B")}, {"A", "B"}},
      {{room("B", false)}, {"A"}},
      {{}, {"A"}},
      {{room("A", true, true)}, {}},
  };
  for (const auto& step : steps) {
    lobby->OnRoomListUpdate(step.update);
    // A frame passes before the children are read, so that lines dropped by the update have left
    // the content object.
    harness.Step();
    std::vector<std::string> listed;
    for (auto* child : lobby->roomListContent->children()) listed.push_back(child->GetComponent<LN_UI_RoomListLine>()->roomName);
    EXPECT_EQ(listed, step.listed);
  }
}

TEST_F(LobbyDummyTest, OnlyTheMastersKickCountsAndOnlyForThePickedPlayer) {
  // The master shares the game's nickname; a third player tries to kick too.
  LoggedIn("Kai");
  ScriptedPeer host("Kai"), forger("Forger");
  Connect(host);
  RoomSettings settings;
  // Three places leave room for a player who is neither the master nor the one to be kicked.
  settings.maxPlayers = 3;
  ASSERT_TRUE(host.JoinOrCreate("Trio", settings));
  ASSERT_TRUE(Until([&] { return host.peer().InRoom(); }));
  ASSERT_TRUE(NetworkClient::JoinRoom("Trio"));
  ASSERT_TRUE(Until([] { return NetworkClient::InRoom(); }));
  Connect(forger);
  ASSERT_TRUE(forger.peer().JoinRoom("Trio"));
  ASSERT_TRUE(Until([] { return NetworkClient::CurrentRoom()->PlayerCount() == 3; }));
  const int me = NetworkClient::LocalPlayer()->ActorNumber();

  // None of these four calls may kick the game. The first has the right target but comes from a
  // non-master. The others come from the master but carry a nickname, the master's own number or
  // no argument. The nickname is shared by two players here, so it could not tell them apart.
  forger.peer().SendRpc(kLobbyView, "KickPlayerRPC", RpcTarget::All, {int32_t{me}});
  host.peer().SendRpc(kLobbyView, "KickPlayerRPC", RpcTarget::All, {std::string("Kai")});
  host.peer().SendRpc(kLobbyView, "KickPlayerRPC", RpcTarget::All, {int32_t{host.Actor()}});
  host.peer().SendRpc(kLobbyView, "KickPlayerRPC", RpcTarget::All, {});
  harness.StepFrames(20);
  EXPECT_TRUE(NetworkClient::InRoom()) << "not from a non-master, not by name, not for another player";

  // The game becomes ready before the valid kick, so the final check shows that being put out of
  // the room resets the flag.
  lobby->ReadyButton();
  harness.StepFrames(5);
  host.peer().SendRpc(kLobbyView, "KickPlayerRPC", RpcTarget::All, {int32_t{me}});
  ASSERT_TRUE(Until([&] { return lobby->selectionPanel->activeSelf(); })) << "out of the room";
  EXPECT_FALSE(NetworkClient::InRoom());
  EXPECT_EQ(NetworkClient::LocalPlayer()->CustomProperties().GetBool("Ready"), false);
}

TEST_F(LobbyDummyTest, TheMasterKicksThePlayerItPicked) {
  // The nickname mixes markup with a banned word: the word is masked, while the tags stay as
  // visible characters because rich text is off.
  ScriptedPeer guest("<i>darn</i>");
  HostWith(guest);
  lobby->KickPlayerPanel(guest.Actor());
  ASSERT_TRUE(lobby->kickPlayerPanel->activeSelf());
  auto* question = lobby->kickPlayerPanel->transform()->children().front()->GetComponent<engine::Text>();
  EXPECT_EQ(question->text(), "Kick Player <i>d***</i>?");
  EXPECT_FALSE(question->richText());

  lobby->KickPlayer();
  EXPECT_FALSE(lobby->kickPlayerPanel->activeSelf());
  // The call is awaited on the guest's side, where it must name the guest by actor number rather
  // than by nickname.
  ASSERT_TRUE(Until([&] { return !guest.calls().empty(); }));
  const auto& call = guest.calls().back();
  EXPECT_EQ(call.method, "KickPlayerRPC");
  EXPECT_EQ(call.args, engine::net::NetworkArgs{int32_t{guest.Actor()}});
  EXPECT_TRUE(NetworkClient::InRoom()) << "the master's own copy of the call is not for it";

  // The earlier pick is still stored after the kick, and an unknown number must leave it
  // unchanged.
  lobby->KickPlayerPanel(12345);
  EXPECT_EQ(lobby->kickPlayerActor, guest.Actor()) << "nobody of that number: nothing picked";
}

TEST_F(LobbyDummyTest, TheDisconnectButtonStaysOutButALostConnectionLogsInAgain) {
  LoggedIn("Kai");
  lobby->DisconnectButton();
  // Five seconds is far longer than the one-second retry tested below, so still being offline
  // shows that a chosen disconnect schedules no login.
  harness.StepSeconds(5);
  EXPECT_FALSE(NetworkClient::IsConnected());

  lobby->LoginButton();
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  // The service goes down before the connection drops, so the client cannot get back in at once
  // and the offline check at half a second is dependable.
  service().SetAvailable(false);
  service().DropConnection(game().ConnectionId(), engine::net::DisconnectCause::ServerTimeout);
  harness.StepSeconds(0.5f);
  EXPECT_FALSE(NetworkClient::IsConnected());
  // The service is back half a second after the drop, before the retry is due. The next second
  // brings the total to 1.5 seconds, past the retry.
  service().SetAvailable(true);
  harness.StepSeconds(1);
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); })) << "a lost connection comes back after a second";
}

TEST_F(LobbyDummyTest, NameFromIndexTakesTheFileNameOfTheScenePath) {
  struct Case {
    const char* path;
    const char* name;
  };
  // The name is what follows the last slash, less the final extension: "Race.v2.scene" keeps its
  // inner dot and gives "Race.v2", and the dot in the folder "dir.d" is not taken for an
  // extension.
  for (const auto& c : {Case{"Scenes/Maps/Night Highway.scene", "Night Highway"}, Case{"Race.v2.scene", "Race.v2"},
                        Case{"Race", "Race"}, Case{"dir.d/Race", "Race"}}) {
    EXPECT_EQ(LN_NetplayLobbyManagerDummy::NameFromPath(c.path), c.name) << c.path;
  }
  EXPECT_EQ(LN_NetplayLobbyManagerDummy::NameFromIndex(0), "Race");
}

}  // namespace
