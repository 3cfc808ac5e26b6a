/*
 * Exercises the saved block list through its static calls, then reads back the entries, the count
 * of Changed events and the JSON under "BlockedPlayers". The list takes one change per cool-down,
 * so the cases move the harness clock between changes they expect to succeed. Restart and Fresh
 * make the list load again from the preferences.
 */
#include "community/BlockList.h"

#include <string>

#include "engine/data/PlayerPrefs.h"
#include "ModerationTest.h"

namespace {

using Moderation::BlockList;

class BlockListTest : public test::ModerationTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    changedId = BlockList::Changed.AddHandler([this] { ++changed; });
  }
  void PassCooldown() { harness.Step(BlockList::ChangeCooldown); }

  int changed = 0;
  int changedId = 0;
};

TEST_F(BlockListTest, BlockAndUnblockSaveAndRaiseChanged) {
  EXPECT_TRUE(BlockList::CanChange());
  BlockList::Block("id-a", "Alice");
  EXPECT_TRUE(BlockList::IsBlocked("id-a"));
  EXPECT_EQ(BlockList::IndexOf("id-a"), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("BlockedPlayers"), R"({"players":[{"id":"id-a","name":"Alice"}]})");

  PassCooldown();
  BlockList::Block("id-b");
  // New entries go to the end, and a block without a name stores an empty one.
  EXPECT_EQ(BlockList::IndexOf("id-b"), 1);
  EXPECT_EQ(BlockList::Entries()[1].name, "");

  PassCooldown();
  BlockList::Unblock("id-a");
  EXPECT_FALSE(BlockList::IsBlocked("id-a"));
  // Removing index 0 moves id-b from 1 to 0, so an index holds only until the next change.
  EXPECT_EQ(BlockList::IndexOf("id-b"), 0);
  EXPECT_EQ(changed, 3);

  Restart();
  ASSERT_EQ(BlockList::Entries().size(), 1u) << "flushed on every change";
  EXPECT_EQ(BlockList::Entries()[0], (BlockList::Entry{"id-b", ""}));
}

TEST_F(BlockListTest, IgnoredRequestsChangeNothing) {
  BlockList::Block("id-a", "Alice");
  // With the cool-down over, the requests below can only be refused for what they ask.
  PassCooldown();
  const std::string stored = engine::PlayerPrefs::GetString("BlockedPlayers");

  BlockList::Block("", "Nobody");
  BlockList::Block("id-a", "Again");
  BlockList::Unblock("id-unknown");
  BlockList::Unblock("");
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(BlockList::CanChange()) << "ignored requests start no cool-down";
  EXPECT_EQ(engine::PlayerPrefs::GetString("BlockedPlayers"), stored);
  EXPECT_EQ(BlockList::IndexOf(""), -1);
  EXPECT_FALSE(BlockList::IsBlocked(std::optional<std::string>()));
  EXPECT_EQ(BlockList::IndexOf("ID-A"), -1) << "ordinal comparison";
}

TEST_F(BlockListTest, ChangesWithinTheCooldownAreIgnored) {
  BlockList::Block("id-a");
  EXPECT_FALSE(BlockList::CanChange());
  harness.StepSeconds(BlockList::ChangeCooldown - 0.1f);
  BlockList::Block("id-b");
  BlockList::Unblock("id-a");
  EXPECT_FALSE(BlockList::IsBlocked("id-b"));
  EXPECT_TRUE(BlockList::IsBlocked("id-a"));
  EXPECT_EQ(changed, 1);

  // The remaining 0.1 s reaches the limit exactly, and that is already enough for a change.
  harness.StepSeconds(0.1f);
  EXPECT_TRUE(BlockList::CanChange());
  BlockList::Unblock("id-a");
  EXPECT_FALSE(BlockList::IsBlocked("id-a"));
}

TEST_F(BlockListTest, The501stBlockDropsTheOldest) {
  for (int i = 0; i < 501; ++i) {
    BlockList::Block("id-" + std::to_string(i));
    PassCooldown();
  }
  // The loop blocks id-0 to id-500. The last one exceeds the cap of 500 and pushes out index 0, so
  // id-n ends at index n - 1.
  ASSERT_EQ(BlockList::Entries().size(), 500u);
  EXPECT_FALSE(BlockList::IsBlocked("id-0"));
  EXPECT_EQ(BlockList::IndexOf("id-1"), 0);
  EXPECT_EQ(BlockList::IndexOf("id-500"), 499);
}

TEST_F(BlockListTest, DamagedRecordsLoadEmpty) {
  const char* stored[] = {"", "{not json", "[1,2]", R"({"players":5})", R"({"other":[]})"};
  for (const char* text : stored) {
    // The list is read on first use after a restart, so each text must be stored between Fresh and
    // Entries.
    Fresh();
    engine::PlayerPrefs::SetString("BlockedPlayers", text);
    EXPECT_TRUE(BlockList::Entries().empty()) << text;
  }
  Fresh();
  engine::PlayerPrefs::SetString("BlockedPlayers", R"({"players":[{"id":"x"},{"name":"only a name"}]})");
  // A record lacking its id or its name still counts as an entry.
  ASSERT_EQ(BlockList::Entries().size(), 2u);
  EXPECT_TRUE(BlockList::IsBlocked("x"));
}

}  // namespace
