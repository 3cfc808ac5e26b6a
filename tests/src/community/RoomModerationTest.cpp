/*
 * Exercises the moderation helpers for rooms and chat: hidden room names, room ownership, the kick
 * list and spam detection. Ownership and kicks are read from a room's custom properties, cr and
 * kick, so those tests build a NetworkRoom and fill in a property table step by step. The spam
 * tests need no fixture, because each SentMessages object holds its own messages.
 */
#include <string>
#include <vector>

#include "ModerationTest.h"
#include "community/HiddenRooms.h"
#include "community/OwnRoom.h"
#include "community/PlayerId.h"
#include "community/SentMessages.h"
#include "community/VoteKickRules.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"

namespace {

using engine::net::NetworkClient;
using engine::net::NetworkPropertyTable;
using engine::net::NetworkRoom;
using namespace Moderation;

class RoomModerationTest : public test::ModerationTest {};

TEST_F(RoomModerationTest, HiddenRoomsLastForTheProcessOnly) {
  EXPECT_FALSE(HiddenRooms::IsHidden("Night drive"));
  // An empty name is ignored, so a room without a name never becomes hidden.
  HiddenRooms::Hide("");
  EXPECT_FALSE(HiddenRooms::IsHidden(""));
  HiddenRooms::Hide("Night drive");
  EXPECT_TRUE(HiddenRooms::IsHidden("Night drive"));
  EXPECT_FALSE(HiddenRooms::IsHidden("night drive")) << "names compare exactly";
  // Restart() plays a new process here, and the hidden names must not survive it.
  Restart();
  EXPECT_FALSE(HiddenRooms::IsHidden("Night drive"));
}

TEST_F(RoomModerationTest, CreatorIsTheRoomsCrPropertyMatchingThePlayersId) {
  auto local = NetworkClient::LocalPlayer();
  PlayerId::Publish();
  // This id is stored under cr further down, where IsCreator must find it equal to the local
  // player's.
  const std::string id = PlayerId::Local();
  EXPECT_FALSE(OwnRoom::IsCreator(local.get())) << "no current room";

  NetworkRoom room("Mine");
  EXPECT_FALSE(OwnRoom::IsCreator(&room, local.get())) << "no cr property";
  NetworkPropertyTable other;
  other.Set("cr", 7);
  room.SetCustomProperties(other);
  EXPECT_FALSE(OwnRoom::IsCreator(&room, local.get())) << "cr is not a string";
  NetworkPropertyTable cr;
  cr.Set("cr", id);
  // Replaces the number 7 under the same key; only now is cr a string that can match.
  room.SetCustomProperties(cr);
  EXPECT_TRUE(OwnRoom::IsCreator(&room, local.get()));
  EXPECT_FALSE(OwnRoom::IsCreator(&room, nullptr));

  OwnRoom::SetCreatedName("Mine 2");
  EXPECT_EQ(OwnRoom::CreatedName(), "Mine 2");
}

TEST_F(RoomModerationTest, KickedMeansTheRoomsKickListHoldsTheId) {
  // A null room and a room without a kick property both read as "not kicked".
  EXPECT_FALSE(VoteKickRules::IsKicked(nullptr, "abc"));
  NetworkRoom room("R");
  EXPECT_FALSE(VoteKickRules::IsKicked(&room, "abc"));
  NetworkPropertyTable kick;
  kick.Set("kick", std::vector<std::string>{"x", "abc"});
  room.SetCustomProperties(kick);
  EXPECT_TRUE(VoteKickRules::IsKicked(&room, "abc"));
  // An empty id matches no entry of the list, just like the unknown "y".
  EXPECT_FALSE(VoteKickRules::IsKicked(&room, ""));
  EXPECT_FALSE(VoteKickRules::IsKicked(&room, "y"));
}

TEST(SentMessagesTest, SpamIsABurstOfFiveOrThreeEqualMessages) {
  // The time limit is inclusive: five messages from 0 to 30 s are spam, from 0 to 30.5 s they are
  // not. In "a later burst" the message at 0 does no harm, since b to f span only 4 s. Equal texts
  // count however far apart they are and whatever their case, but an accent makes a different
  // text.
  struct Case {
    const char* name;
    std::vector<SentMessages::Message> messages;
    bool spam;
  } cases[] = {
      {"empty", {}, false},
      {"five within 30 s", {{"a", 0}, {"b", 10}, {"c", 20}, {"d", 25}, {"e", 30}}, true},
      {"five over 30.5 s", {{"a", 0}, {"b", 10}, {"c", 20}, {"d", 25}, {"e", 30.5f}}, false},
      {"a later burst", {{"a", 0}, {"b", 100}, {"c", 101}, {"d", 102}, {"e", 103}, {"f", 104}}, true},
      {"gg GG Gg far apart", {{"gg", 0}, {"GG", 500}, {"Gg", 1000}}, true},
      {"two equal only", {{"gg", 0}, {"GG", 500}, {"hi", 1000}}, false},
      {"equal apart from accents", {{"é", 0}, {"É", 100}, {"e", 200}}, false},
      {"non-ASCII case", {{"привет", 0}, {"ПРИВЕТ", 100}, {"Привет", 200}}, true},
      // Whole texts: a prefix or an extension of a message is another message.
      {"prefixes", {{"gg", 0}, {"g", 100}, {"gg wp", 200}, {"gg", 300}}, false},
      {"longest first", {{"gg wp", 0}, {"gg", 100}, {"gg w", 200}}, false},
  };
  for (const auto& c : cases) {
    SentMessages sent;
    for (const auto& m : c.messages) sent.Add(m.text, m.time);
    EXPECT_EQ(sent.IsSpam(), c.spam) << c.name;
    // Any() reports that something was sent, whether or not it was spam.
    EXPECT_EQ(sent.Any(), !c.messages.empty()) << c.name;
  }
}

TEST(SentMessagesTest, KeepsTheNewest200) {
  SentMessages sent;
  // 205 distinct texts overflow the 200 places by five, so "0" to "4" are dropped from the front.
  for (int i = 0; i < 205; ++i) sent.Add(std::to_string(i), static_cast<float>(i) * 100);
  ASSERT_EQ(sent.messages.size(), 200u);
  EXPECT_EQ(sent.messages.front().text, "5");
  EXPECT_EQ(sent.messages.back().text, "204");
}

}  // namespace
