/*
 * Builds a RoomList by hand from plain objects, feeds it two updates in a row and reads back the
 * lines it shows. The second update works on the rooms left by the first.
 */
#include "online/RoomList.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "online/RoomUI.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::net::RoomListing;

using RoomListTest = test::EngineTest;

// The defaults describe an ordinary open and visible room, so a call spells out only what is
// different.
RoomListing Listing(std::string name, int count, int max, bool open = true, bool visible = true, bool removed = false) {
  RoomListing listing;
  listing.name = std::move(name);
  listing.playerCount = count;
  listing.maxPlayers = max;
  listing.open = open;
  listing.visible = visible;
  listing.removed = removed;
  return listing;
}

TEST_F(RoomListTest, OpenRoomsComeFirstAndAFullRoomCannotBeJoined) {
  auto* list = GameObject::Create("Rooms")->AddComponent<RoomList>();
  list->_noRoomsText = GameObject::Create("No rooms");
  list->_roomsContent = GameObject::Create("Content")->transform();
  // The builder gives a line the parts that the test reads back: the two texts and the button.
  list->_roomTemplate = std::make_shared<engine::Prefab>(engine::Prefab{"Line", [](GameObject& root) {
    auto* ui = root.AddComponent<RoomUI>();
    root.AddComponent<engine::Button>();
    ui->roomName = GameObject::Create("Name")->AddComponent<engine::Text>();
    ui->maxPlayers = GameObject::Create("Count")->AddComponent<engine::Text>();
  }});

  // Full is sent first yet has to be shown last, and Hidden gets no line at all.
  list->OnRoomListUpdate({Listing("Full", 5, 5), Listing("A", 1, 5), Listing("B", 2, 4), Listing("Hidden", 1, 5, true, false)});
  harness.Step();
  std::vector<std::string> lines;
  for (auto* child : list->_roomsContent->children()) {
    auto* ui = child->GetComponent<RoomUI>();
    lines.push_back(ui->roomName->text() + " " + ui->maxPlayers->text());
    EXPECT_EQ(child->GetComponent<engine::Button>()->interactable(), ui->info.name != "Full");
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"A | ? 1 / 5", "B | ? 2 / 4", "Full | ? 5 / 5"}));
  EXPECT_FALSE(list->_noRoomsText->activeSelf());

  // Two ways to lose a line: A and Full are reported as removed, while B still exists with 2 of 4
  // players but is closed.
  list->OnRoomListUpdate({Listing("A", 1, 5, true, true, true), Listing("B", 2, 4, false),
                          Listing("Full", 5, 5, true, true, true)});
  harness.Step();
  EXPECT_TRUE(list->_roomsContent->children().empty());
  EXPECT_TRUE(list->_noRoomsText->activeSelf());
}

}  // namespace
