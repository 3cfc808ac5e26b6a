/*
 * Checks how a player's id is made, stored, published and read from a network player. Local()
 * creates the id on first use and keeps it in PlayerPrefs, Publish() copies it into the local
 * player's "pid" property, and Of() reads that property back, rejecting values of the wrong type
 * or length.
 */
#include "community/PlayerId.h"

#include <string>

#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"
#include "ModerationTest.h"

namespace {

using engine::net::NetworkClient;
using engine::net::NetworkPropertyValue;
using Moderation::PlayerId;

class PlayerIdTest : public test::ModerationTest {};

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST_F(PlayerIdTest, LocalIsCreatedOnceStoredAndFlushed) {
  const std::string id = PlayerId::Local();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(PlayerId::Local(), id);

  // The id has to come back from storage here, while Fresh() below drops the storage, so a new id
  // is made.
  Restart();
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerId"), id);
  EXPECT_EQ(PlayerId::Local(), id);

  Fresh();
  EXPECT_NE(PlayerId::Local(), id);
}

TEST_F(PlayerIdTest, LocalKeepsAStoredId) {
  engine::PlayerPrefs::SetString("PlayerId", "stored-id");
  EXPECT_EQ(PlayerId::Local(), "stored-id");
}

struct OfCase {
  const char* label;
  std::optional<NetworkPropertyValue> pid;
  std::optional<std::string> expected;
};

TEST_F(PlayerIdTest, OfTakesOnlyShortNonEmptyStrings) {
  const std::string hex = "0123456789abcdef0123456789abcdef";
  // An emoji takes four bytes but two units, so 32 of them are 128 bytes and exactly the 64 units
  // allowed.
  const OfCase cases[] = {
      {"no property", std::nullopt, std::nullopt},
      {"usual id", NetworkPropertyValue(hex), hex},
      {"empty", NetworkPropertyValue(std::string()), std::nullopt},
      {"number", NetworkPropertyValue(int32_t{42}), std::nullopt},
      {"bool", NetworkPropertyValue(true), std::nullopt},
      {"array", NetworkPropertyValue(std::vector<std::string>{hex}), std::nullopt},
      {"64 units", NetworkPropertyValue(Repeat("a", 64)), Repeat("a", 64)},
      {"65 units", NetworkPropertyValue(Repeat("a", 65)), std::nullopt},
      // Lengths count UTF-16 units, not bytes: 64 two-byte letters pass, 33 emoji (66 units) do not.
      {"64 accented", NetworkPropertyValue(Repeat("\xC3\xA9", 64)), Repeat("\xC3\xA9", 64)},
      {"32 emoji", NetworkPropertyValue(Repeat("\xF0\x9F\x98\x80", 32)), Repeat("\xF0\x9F\x98\x80", 32)},
      {"33 emoji", NetworkPropertyValue(Repeat("\xF0\x9F\x98\x80", 33)), std::nullopt},
  };
  for (const auto& c : cases) {
    // Clears the "pid" of the previous case; otherwise "no property" could read an old one.
    Fresh();
    auto player = NetworkClient::LocalPlayer();
    if (c.pid) player->SetCustomProperties({{"pid", *c.pid}});
    EXPECT_EQ(PlayerId::Of(player.get()), c.expected) << c.label;
  }
  // A null player gives no id instead of a crash.
  EXPECT_EQ(PlayerId::Of(nullptr), std::nullopt);
}

TEST_F(PlayerIdTest, PublishSetsTheLocalPlayersProperty) {
  auto player = NetworkClient::LocalPlayer();
  // A foreign id is planted first, so Publish() has to overwrite it and not merely fill a gap.
  player->SetCustomProperties({{"pid", std::string("someone else")}, {"noHit", std::vector<std::string>{"x"}}});
  PlayerId::Publish();
  EXPECT_EQ(PlayerId::Of(player.get()), PlayerId::Local());
  EXPECT_NE(player->CustomProperties().GetStringArray("noHit"), nullptr) << "other properties stay";
}

}  // namespace
