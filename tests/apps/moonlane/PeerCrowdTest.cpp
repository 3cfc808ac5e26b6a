/*
 * Puts scripted players on the same network service as the game's own client and checks rooms, the
 * master role, the chat and the printed report. Both tests capture standard output, build a crowd
 * and a report, then run frames until a condition on the service, the client or the crowd holds.
 * One follows the players from their own room into the game's; the other adds a hostile player and
 * looks for traces of its calls, texts and name.
 */
#include "scenarios/PeerCrowd.h"

#include <gtest/gtest.h>

#include <string>

#include "community/ChatManager.h"
#include "community/VoteKick.h"
#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/net/NetworkView.h"
#include "moonlane/RoomReport.h"
#include "online/LN_NetplayObserver.h"
#include "scenarios/HostilePeer.h"
#include "scenarios/TrafficScene.h"
#include "support/NetworkTestSupport.h"

namespace {

namespace net = engine::net;

class PeerCrowdTest : public nettest::NetworkTest {
 protected:
  /// Frames as the program runs them: the crowd before the game's frame, the report after.
  bool Run(PeerCrowd& crowd, RoomReport& report, const std::function<bool()>& done, int frames = 3000) {
    // The condition is tested before each frame, so one that already holds runs none; the test
    // after the loop catches what the last frame brought about.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      crowd.Update();
      harness.Step();
      report.Update();
    }
    return done();
  }

  template <class T>
  static T* OnView(const char* name, int viewId) {
    auto* go = engine::GameObject::Create(name);
    // Kept inactive while it is put together, so that the component becomes active with its view
    // id already set.
    go->SetActive(false);
    go->AddComponent<net::NetworkView>()->viewId = viewId;
    auto* component = go->AddComponent<T>();
    go->SetActive(true);
    return component;
  }
};

TEST_F(PeerCrowdTest, PlayersMakeARoomUntilTheGameHasOneAndThenFollowIt) {
  testing::internal::CaptureStdout();
  PeerCrowd crowd({3, false, false});
  RoomReport report;
  ConnectGame("eu");
  // All three must be in before the game joins, since the report is expected to call it player 4.
  ASSERT_TRUE(Run(crowd, report, [&] { return service().PlayerCount("eu", PeerCrowd::RoomName) == 3; }));

  // Joining their room, the game's player is handed the master role.
  ASSERT_TRUE(game().JoinRoom(PeerCrowd::RoomName));
  ASSERT_TRUE(Run(crowd, report, [&] { return game().InRoom() && game().IsMasterClient(); }));

  ASSERT_TRUE(game().LeaveRoom());
  // Leaving takes frames to complete; the next room is asked for only once the client is ready
  // again.
  ASSERT_TRUE(Run(crowd, report, [&] { return game().IsConnectedAndReady() && !game().InRoom(); }));
  ASSERT_TRUE(game().CreateRoom("Mine", {}));
  // Four are the game and its three followers; a count below zero stands for the old room being
  // gone.
  ASSERT_TRUE(Run(crowd, report, [&] {
    return service().PlayerCount("eu", "Mine") == 4 && service().PlayerCount("eu", PeerCrowd::RoomName) < 0;
  }));
  EXPECT_TRUE(game().IsMasterClient());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Room \"Night Owls\": you are in as player 4 of at most 8; players: Ada (master), Bram, Cleo, you."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Room \"Night Owls\": the master is now you."), std::string::npos) << out;
  for (const char* name : {"Ada", "Bram", "Cleo"})
    EXPECT_NE(out.find(std::string("Room \"Mine\": ") + name + " joined as player"), std::string::npos) << name;
}

TEST_F(PeerCrowdTest, AHostilePlayersForgedCallsAreRefusedAndItsTextsShowCleaned) {
  engine::EncryptedPrefs::SetInt("Multiplayer", 1);
  test::SetRunTraffic(6, 100, 40);
  testing::internal::CaptureStdout();
  PeerCrowd crowd({2, false, true});
  RoomReport report;
  // The lobby makes the observer before it joins a room.
  LN_NetplayObserver::Instance();
  GameHostsWith({});
  test::TrafficScene scene;
  auto* chat = OnView<Moderation::ChatManager>("Chat", 7);
  OnView<Moderation::VoteKick>("Vote kick", 8);
  // The count of taken calls is below zero until the hostile player has a result, so the wait ends
  // on zero or more.
  ASSERT_TRUE(Run(crowd, report, [&] { return crowd.hostile()->taken() >= 0; }));
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(crowd.hostile()->taken(), 0) << out;
  // Keeps the check above from passing merely because nothing was forged.
  EXPECT_GE(crowd.hostile()->forged(), 4);
  EXPECT_TRUE(game().InRoom()) << "a forged kick left the room";
  EXPECT_FALSE(scene.pool->_trafficCars.empty()) << "the game, as master, drives the traffic";
  // Every line the chat shows is cut, and the hostile player's markup shows as text.
  int hostileLines = 0;
  for (const auto& line : chat->lines) {
    EXPECT_LT(line.text.size(), 600u) << line.text.substr(0, 80);
    for (const char* raw : {"<color=red>", "<size=", "<link=", "<color=#ff0000>", "</noparse><size"})
      EXPECT_EQ(line.text.find(raw), std::string::npos) << line.text;
    // The three searches are joined into one truth value, so a line adds at most 1 even if it
    // holds several of the words.
    hostileLines += line.text.find("FREE") != std::string::npos || line.text.find("WWWW") != std::string::npos ||
                    line.text.find("loud") != std::string::npos;
  }
  EXPECT_EQ(hostileLines, 3) << "three texts; the one that is not a text is dropped";
  EXPECT_NE(out.find("Forged calls taken: 0 of "), std::string::npos) << out;
  // The leading line break matters: the name may appear within a line, but must not start one.
  EXPECT_EQ(out.find("\nForged calls taken: 0 of 99"), std::string::npos) << "a peer's name printed a line of its own";
  EXPECT_TRUE(log().Contains("\"Honk\\nForged calls taken: 0 of 99.\"")) << "the name reaches the log escaped";
}

}  // namespace
