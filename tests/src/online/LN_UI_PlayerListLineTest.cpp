/*
 * Checks how one row of the player list shows a nickname cleaned while keeping the typed one as
 * its key, and how its ready text and kick button follow the room. Rows are built by hand, without
 * a lobby. The second test has the game host a room, then hands the master role to a peer and
 * registers the same row again.
 */
#include "online/LN_UI_PlayerListLine.h"

#include <gtest/gtest.h>

#include "OnlineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkClient.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::GameObject;
using engine::net::ScriptedPeer;

class PlayerListLineTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    onlinetest::BanDarn();
  }
  // The object is inactive until its texts and button are assigned, so nothing that runs on
  // activation meets an unset field.
  LN_UI_PlayerListLine* MakeLine() {
    auto* go = GameObject::Create("Player line");
    go->SetActive(false);
    auto* line = go->AddComponent<LN_UI_PlayerListLine>();
    line->PlayerNameText = GameObject::Create("Name")->AddComponent<engine::Text>();
    line->PlayerReadyText = GameObject::Create("Ready")->AddComponent<engine::Text>();
    line->KickButton = GameObject::Create("Kick");
    go->SetActive(true);
    return line;
  }
};

// What another player typed as a nickname, and what this client shows of it.
struct NameCase {
  const char* typed;
  const char* shown;
};
// The first case drops the right-to-left override, folds two spaces into one, masks the banned
// word and keeps the tag as literal text. The second cuts 26 letters to 14.
const NameCase kNames[] = {
    {"\u202Edarn  boss<b>", "d*** boss<b>"},
    {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmn"},
    {"  Kai\t\n", "Kai"},
};

TEST_F(PlayerListLineTest, ShowsOtherPlayersNamesCleanedAsPlainText) {
  for (const auto& c : kNames) {
    SCOPED_TRACE(c.typed);
    auto* line = MakeLine();
    // Rich text is switched on first, so the check below proves that Register turns it off.
    line->PlayerNameText->SetRichText(true);
    line->Register(c.typed);
    EXPECT_EQ(line->PlayerNameText->text(), c.shown);
    EXPECT_FALSE(line->PlayerNameText->richText());
    EXPECT_EQ(line->playerName, c.typed) << "the line is filed under the real nickname";
  }
}

TEST_F(PlayerListLineTest, ReadyTextAndKickButtonFollowTheRoom) {
  ScriptedPeer other("Other");
  game().SetNickname("Host");
  GameHostsWith({&other});

  auto* line = MakeLine();
  EXPECT_FALSE(line->KickButton->activeSelf()) << "hidden until registered";
  // Ready is set before registering to show that Register resets it.
  line->SetPlayerReady(true);
  line->Register("Other");
  EXPECT_EQ(line->PlayerReadyText->text(), "Not Ready") << "registering starts not ready";
  EXPECT_TRUE(line->KickButton->activeSelf()) << "the master may kick another player";
  line->SetPlayerReady(true);
  EXPECT_EQ(line->PlayerReadyText->text(), "Ready");
  EXPECT_TRUE(line->isPlayerReady);

  line->Register("Host");
  EXPECT_FALSE(line->KickButton->activeSelf()) << "never on the master's own line";

  // The same line on a client that is not the master.
  ASSERT_TRUE(game().SetMasterClient(game().CurrentRoom()->GetPlayer(other.Actor())));
  ASSERT_TRUE(Until([] { return !engine::net::NetworkClient::IsMasterClient(); }));
  line->Register("Other");
  EXPECT_FALSE(line->KickButton->activeSelf());
}

}  // namespace
