/*
 * Follows the lobby manager through connecting, losing the connection, retrying and changing
 * region, against a simulated network service. Enabling the lobby object starts the connection,
 * and the tests then step time until the client is in the lobby. Results are read from the
 * client's state, the panels, the popup and the analytics events, whose JSON is compared as text.
 * The attempt counter is static, and both the retry delay and the reports follow it. Two plain
 * tests at the end cover how rooms are scored for sorting.
 */
#include "online/LN_NetplayLobbyManager.h"

#include <gtest/gtest.h>

#include "OnlineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizedPhrase.h"
#include "online/LN_NetplayObserver.h"
#include "online/NetplayRegions.h"
#include "support/PopupTestSupport.h"

namespace {

using engine::GameObject;
using engine::net::DisconnectCause;
using engine::net::NetworkClient;
using onlinetest::Reported;

class LN_NetplayLobbyManagerTest : public onlinetest::OnlineTest {
 protected:
  // The panels are assigned while the object is inactive, because activating it connects at once
  // and already switches them.
  LN_NetplayLobbyManager* MakeLobby() {
    auto* go = GameObject::Create("Lobby");
    go->SetActive(false);
    auto* lobby = go->AddComponent<LN_NetplayLobbyManager>();
    lobby->connectingPanel = GameObject::Create("Connecting");
    lobby->roomListPanel = GameObject::Create("Rooms");
    go->SetActive(true);
    return lobby;
  }
};

TEST_F(LN_NetplayLobbyManagerTest, FirstAppearanceConnectsJoinsTheLobbyAndReportsTheArrival) {
  auto* lobby = MakeLobby();
  EXPECT_TRUE(lobby->connectingPanel->activeSelf());
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  EXPECT_FALSE(lobby->connectingPanel->activeSelf());
  EXPECT_FALSE(lobby->roomListPanel->activeSelf()) << "OpenMenu with no panel hides them all";
  EXPECT_EQ(NetworkClient::CloudRegion(), "eu") << "the best of the allowed regions";
  // Reaching the lobby resets the counter, while the event sent for that arrival still carries the
  // count of attempts it took.
  EXPECT_EQ(LN_NetplayLobbyManager::connectAttempts, 0);
  auto results = Reported("MP Connect Result");
  ASSERT_EQ(results.size(), 1u);
  // Both the enable and the start asked; the second was refused but counted.
  EXPECT_NE(results[0].find(R"("outcome":"connected","region":"eu","ping":40,)"), std::string::npos) << results[0];
  EXPECT_NE(results[0].find(R"("retryIndex":2,"cause":"")"), std::string::npos) << results[0];
  EXPECT_EQ(NetworkClient::LocalPlayer()->CustomProperties().GetBool("Ready"), false);

  // The test makes no observer itself; it is expected to exist once the lobby has started.
  auto* observer = LN_NetplayObserver::Instance();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->gameObject()->name(), "LN_NetplayObserver");
  EXPECT_FALSE(observer->receivedRoomInfo);
  // The flag follows the stay in a room: false in the lobby, true after entering, and false again
  // after the return.
  ASSERT_TRUE(NetworkClient::CreateRoom("R", {}));
  ASSERT_TRUE(Until([&] { return observer->receivedRoomInfo; }));
  EXPECT_TRUE(log().Contains("Created a new room."));
  NetworkClient::LeaveRoom();
  ASSERT_TRUE(Until([&] { return NetworkClient::InLobby(); }));
  EXPECT_FALSE(observer->receivedRoomInfo);
  EXPECT_EQ(Reported("MP Connect Result").size(), 2u) << "the return from a room reports an arrival too";
}

TEST_F(LN_NetplayLobbyManagerTest, FailedAttemptsBackOffAndOnlyTheFirstFiveAreReported) {
  MakeLobby();
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  // Marks where the event list stands, so the reports from the first successful connection are
  // left out of the checks below.
  const size_t before = engine::services::AnalyticsService::events().size();
  // The service goes down before the connection is dropped, otherwise the first reconnect would
  // succeed.
  service().SetAvailable(false);
  service().DropConnection(game().ConnectionId(), DisconnectCause::ServerTimeout);

  std::vector<float> attempts;
  int seen = LN_NetplayLobbyManager::connectAttempts;
  ASSERT_TRUE(Until(
      [&] {
        // Notes the time whenever the counter moves. Eight attempts give the seven gaps compared
        // below.
        if (LN_NetplayLobbyManager::connectAttempts != seen) {
          seen = LN_NetplayLobbyManager::connectAttempts;
          attempts.push_back(engine::Time::realtimeSinceStartup());
        }
        return attempts.size() == 8;
      },
      10000));
  std::vector<float> gaps;
  for (size_t i = 1; i < attempts.size(); ++i) gaps.push_back(attempts[i] - attempts[i - 1]);
  // The delay doubles from 1 s to 16 s; the next doubling would be 32 s and is held at 30 s.
  const float expected[] = {1, 2, 4, 8, 16, 30, 30};
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05f) << "gap " << i;

  auto disconnected = Reported("MP Disconnected", before);
  ASSERT_EQ(disconnected.size(), 1u);
  EXPECT_EQ(disconnected[0], R"({"cause":"ServerTimeout","wasInRoom":false,"willReconnect":true})");
  auto failed = Reported("MP Connect Result", before);
  ASSERT_EQ(failed.size(), 5u) << "attempts past the fifth send nothing";
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(failed[i].find(R"("outcome":"failed")"), std::string::npos);
    EXPECT_NE(failed[i].find("\"retryIndex\":" + std::to_string(i + 1) + ",\"cause\":\"ConnectFailed\""),
              std::string::npos)
        << failed[i];
  }
}

TEST_F(LN_NetplayLobbyManagerTest, TheDisconnectButtonReportsAndDoesNotReconnect) {
  auto* lobby = MakeLobby();
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  lobby->DisconnectButton();
  // Longer than the longest retry delay of 30 s, so a reconnect that had been scheduled would have
  // happened by now.
  harness.StepSeconds(40);
  EXPECT_FALSE(NetworkClient::IsConnected());
  EXPECT_EQ(Reported("MP Disconnected"),
            std::vector<std::string>{R"({"cause":"ClientLogic","wasInRoom":false,"willReconnect":false})"});
  EXPECT_EQ(LN_NetplayLobbyManager::connectAttempts, 0);
}

TEST_F(LN_NetplayLobbyManagerTest, AnUnreachableRegionGivesUpAfterFifteenSecondsWithAPopup) {
  // The last field marks eu as not answering. Automatic choice therefore lands on us, although eu
  // has the lower ping.
  service().SetRegions({{"eu", "eu:1", 10, false}, {"us", "us:1", 90}});
  auto* popup = test::MakePopup();
  auto* lobby = MakeLobby();
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  EXPECT_EQ(NetworkClient::CloudRegion(), "us");

  lobby->SwitchToRegion("eu");
  EXPECT_EQ(NetplayRegions::Picked(), "eu");
  const float start = engine::Time::realtimeSinceStartup();
  // Stops just short of the limit to show that the popup does not come early and the connecting
  // panel stays up meanwhile.
  harness.StepSeconds(14.5f);
  EXPECT_EQ(popup->currentPopup(), nullptr);
  EXPECT_TRUE(lobby->connectingPanel->activeSelf());
  ASSERT_TRUE(Until([&] { return popup->currentPopup() != nullptr; }));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 15.1f, 0.1f);
  EXPECT_EQ(popup->currentPopup()->title, "!");
  EXPECT_EQ(popup->currentPopup()->description,
            engine::LocalizedPhrase("Texts", "Region unreachable").GetLocalizedString());
  ASSERT_EQ(popup->currentPopup()->buttons.size(), 1u);
  EXPECT_EQ(popup->currentPopup()->buttons[0].title, "OK");
  // The failed pick has to be cleared before reconnecting, or the client would go back to the same
  // dead region.
  EXPECT_EQ(NetplayRegions::Picked(), "") << "falls back to automatic choice";
  ASSERT_TRUE(Until([] { return NetworkClient::InLobby(); }));
  EXPECT_EQ(NetworkClient::CloudRegion(), "us");
  EXPECT_FALSE(lobby->connectingPanel->activeSelf());
}

// Case, spaces and punctuation are dropped first. "room" has the pairs ro, oo, om and "room12" has
// five, three of them shared: 1 - 2 x 3 / (3 + 5) = 0.25, so 25. A single letter forms no pair and
// scores 100 unless both texts are equal.
TEST(LobbyRoomOrderTest, DissimilarityComparesLetterAndDigitPairs) {
  struct Case {
    const char* search;
    const char* name;
    float expected;
  } cases[] = {
      {"room", "Room 12", 25}, {"Night run", "Night run", 0}, {"a", "A!", 0}, {"ru 1", "RU-1", 0},
      {"abc", "xyz", 100},     {"x", "Room", 100},            {"", "", 0},   {"", "Room", 100},
      {"!!", "??", 0},  // both normalise to nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(LN_NetplayLobbyManager::GetDissimilarity(c.search, c.name), c.expected) << c.search << " / " << c.name;
}

// Lower scores come first. With ten places the target is eight players: an empty room scores 8,
// eight players score 0, nine score 11 and so fall behind even an empty room, and a full one
// scores 110.
TEST(LobbyRoomOrderTest, RoomScoreFillsToFourFifthsFirstAndFullRoomsLast) {
  auto scores = [](int max) {
    std::vector<int> found;
    for (int n = 0; n <= max; ++n) {
      engine::net::RoomListing room;
      room.maxPlayers = max;
      room.playerCount = n;
      found.push_back(LN_NetplayLobbyManager::RoomScore(room));
    }
    return found;
  };
  EXPECT_EQ(scores(5), (std::vector<int>{4, 3, 2, 1, 0, 105}));
  EXPECT_EQ(scores(10), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 110}));
}

}  // namespace
