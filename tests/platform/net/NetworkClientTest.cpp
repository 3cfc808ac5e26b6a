/*
 * Checks what the client and its property table do without a connection: typed reads and merges,
 * the local player's name and properties, and what a restart replaces. The static NetworkClient
 * calls all work on one client, which Restart swaps for a new one, while NetworkPeer::Create makes
 * a separate peer. The table test needs no engine, and the others run on the engine fixture.
 */
#include "engine/net/NetworkClient.h"

#include <string>
#include <vector>

#include "engine/core/Reset.h"
#include "engine/net/NetworkPeer.h"
#include "engine/net/NetworkPropertyTable.h"
#include "support/EngineTest.h"

namespace {

using engine::net::NetworkClient;
using engine::net::NetworkPeer;
using engine::net::NetworkPropertyTable;
using engine::net::RoomPlayer;
using List = std::vector<std::string>;

class NetworkClientTest : public test::EngineTest {};

TEST(NetworkPropertyTableTest, TypedReadsAndMissingKeys) {
  NetworkPropertyTable table{{"n", int32_t{7}}, {"b", true}, {"s", "text"}, {"a", List{"x", "y"}}};
  EXPECT_EQ(table.Count(), 4);
  EXPECT_EQ(table.GetInt("n"), 7);
  EXPECT_EQ(table.GetBool("b"), true);
  // In C++ a pointer converts to bool by a built-in rule that ranks ahead of std::string's
  // constructor, so without care a literal could be stored as true.
  ASSERT_NE(table.GetString("s"), nullptr) << "a literal is stored as a string, not a bool";
  EXPECT_EQ(*table.GetString("s"), "text");
  ASSERT_NE(table.GetStringArray("a"), nullptr);
  EXPECT_EQ(*table.GetStringArray("a"), (List{"x", "y"}));

  EXPECT_EQ(table.Get("missing"), nullptr);
  EXPECT_FALSE(table.Contains("missing"));
  // A wrong type and a missing key read the same, so a caller who must tell them apart has to ask
  // Contains or Get.
  EXPECT_EQ(table.GetInt("s"), std::nullopt) << "another type reads as none";
  EXPECT_EQ(table.GetBool("n"), std::nullopt);
  EXPECT_EQ(table.GetString("a"), nullptr);
  EXPECT_EQ(table.GetStringArray("s"), nullptr);

  table.Merge({{"n", int32_t{8}}, {"new", false}});
  EXPECT_EQ(table.GetInt("n"), 8);
  EXPECT_EQ(table.GetBool("new"), false);
  EXPECT_EQ(*table.GetString("s"), "text") << "keys the update does not name stay";
}

TEST_F(NetworkClientTest, StartsUnconnectedWithALocalPlayer) {
  EXPECT_FALSE(NetworkClient::IsConnected());
  EXPECT_FALSE(NetworkClient::IsConnectedAndReady());
  EXPECT_FALSE(NetworkClient::InLobby());
  EXPECT_FALSE(NetworkClient::InRoom());
  EXPECT_FALSE(NetworkClient::OfflineMode());
  auto player = NetworkClient::LocalPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsLocal());
  EXPECT_FALSE(player->IsMasterClient());
  EXPECT_EQ(player->ActorNumber(), RoomPlayer::NoActor);
  EXPECT_EQ(player->Nickname(), "");
  EXPECT_TRUE(player->CustomProperties().Empty());
  EXPECT_EQ(NetworkClient::LocalPlayer(), player) << "one local player per client";
}

TEST_F(NetworkClientTest, NicknameAndPropertiesOfTheLocalPlayer) {
  NetworkClient::SetNickname("Racer");
  EXPECT_EQ(NetworkClient::Nickname(), "Racer");
  auto player = NetworkClient::LocalPlayer();
  EXPECT_EQ(player->Nickname(), "Racer");

  EXPECT_TRUE(player->SetCustomProperties({{"pid", "abc"}, {"noHit", List{}}}));
  EXPECT_TRUE(player->SetCustomProperties({{"pid", "def"}}));
  EXPECT_EQ(*player->CustomProperties().GetString("pid"), "def");
  // An empty list is still a value, so the key exists, and the second update, which names only
  // pid, leaves it alone.
  EXPECT_TRUE(player->CustomProperties().Contains("noHit"));
}

TEST_F(NetworkClientTest, AResetGivesAFreshClient) {
  auto old = NetworkClient::LocalPlayer();
  NetworkClient::SetNickname("Racer");
  // Holding old across the restart keeps that player alive, so the new one cannot share its
  // address and the comparison below means something.
  Restart();
  EXPECT_NE(NetworkClient::LocalPlayer(), old);
  EXPECT_EQ(NetworkClient::Nickname(), "");
  // A player kept past its client reads its last state, and its requests go nowhere.
  EXPECT_EQ(old->Nickname(), "Racer");
  EXPECT_FALSE(old->SetCustomProperties({{"pid", "abc"}}));
  EXPECT_FALSE(old->CustomProperties().Contains("pid"));
}

TEST_F(NetworkClientTest, PeersAreIndependent) {
  auto scripted = NetworkPeer::Create();
  scripted->SetNickname("Bot");
  // Uses the same key that is looked up on the game's client below, so any shared table would
  // show.
  scripted->LocalPlayer()->SetCustomProperties({{"pid", "bot"}});
  EXPECT_EQ(NetworkClient::Nickname(), "");
  EXPECT_FALSE(NetworkClient::LocalPlayer()->CustomProperties().Contains("pid"));
  EXPECT_EQ(scripted->LocalPlayer()->Nickname(), "Bot");
}

}  // namespace
