/*
 * Feeds room listings straight into the lobby, without a server room, and checks the lines it
 * builds, their order and what they show. The fixture's template makes each line in code. One test
 * carries the same rooms through arrival, search, closing, removal and hiding, so each stage
 * depends on the lines left by the one before.
 */
#include <gtest/gtest.h>

#include "community/HiddenRooms.h"
#include "engine/core/GameObject.h"
#include "online/LN_NetplayLobbyManager.h"
#include "online/LN_UI_RoomListLine.h"
#include "online/RoomProperties.h"
#include "race/MapList.h"
#include "OnlineTestSupport.h"

namespace {

using engine::GameObject;
using engine::net::RoomListing;

// The scene and lock are written through RoomProperties, so the listing carries them under the
// same keys and in the same form as a hosted room.
RoomListing Room(std::string name, int count, int max, std::string scene = "", bool locked = false) {
  RoomListing room;
  room.name = std::move(name);
  room.playerCount = count;
  room.maxPlayers = max;
  RoomProperties properties;
  properties.scene = std::move(scene);
  properties.locked = locked;
  properties.WriteTo(room.properties);
  return room;
}

class LobbyRoomListTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    auto* go = GameObject::Create("Lobby");
    go->SetActive(false);
    lobby = go->AddComponent<LN_NetplayLobbyManager>();
    lobby->noRoomsText = GameObject::Create("No rooms");
    lobby->passwordPanel = GameObject::Create("Password");
    // The prompt starts hidden, so finding it active later shows that the lobby opened it.
    lobby->passwordPanel->SetActive(false);
    lobby->searchInput = GameObject::Create("Search")->AddComponent<engine::InputField>();
    lobby->roomListContent = GameObject::Create("Content")->transform();
    lobby->roomListEntryTemplate = std::make_shared<engine::Prefab>(engine::Prefab{"Line", [](GameObject& root) {
      auto* line = root.AddComponent<LN_UI_RoomListLine>();
      auto text = [&](const char* name) {
        auto* child = GameObject::Create(name);
        child->transform()->SetParent(root.transform());
        return child->AddComponent<engine::Text>();
      };
      line->RoomNameText = text("Name");
      line->MapNameText = text("Map");
      line->PlayerCountText = text("Count");
      auto* lock = GameObject::Create("Lock");
      lock->transform()->SetParent(root.transform());
      line->LockImage = lock->AddComponent<engine::Image>();
      line->JoinRoomButton = root.AddComponent<engine::Button>();
    }});
    go->SetActive(true);
    harness.Step();
  }
  // The order comes from the content's children, which is the order on screen; the lobby's own map
  // of entries says nothing about that.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (auto* child : lobby->roomListContent->children()) names.push_back(child->GetComponent<LN_UI_RoomListLine>()->roomName);
    return names;
  }
  // Null covers both a room without an entry and an entry whose object is empty.
  LN_UI_RoomListLine* Line(const std::string& name) const {
    auto it = lobby->roomListEntries.find(name);
    return it == lobby->roomListEntries.end() || !it->second ? nullptr : it->second->GetComponent<LN_UI_RoomListLine>();
  }
  LN_NetplayLobbyManager* lobby = nullptr;
};

TEST_F(LobbyRoomListTest, LinesFollowTheUpdatesInSearchAndFillOrder) {
  // The rooms are passed in an order that matches neither the expected result nor the alphabet,
  // which would put Full before Locked. Only sorting by how full they are gives the order below.
  lobby->OnRoomListUpdate({Room("Full", 5, 5), Room("Coast", 2, 5, "Night Highway"), Room("Locked", 0, 5, "", true)});
  EXPECT_EQ(Order(), (std::vector<std::string>{"Coast", "Locked", "Full"})) << "score 2, 4, then the full room";
  EXPECT_FALSE(lobby->noRoomsText->activeSelf());
  auto* coast = Line("Coast");
  ASSERT_NE(coast, nullptr);
  EXPECT_EQ(coast->PlayerCountText->text(), "2/5");
  // The expected name is looked up in the map list and stays empty if there is no list or no such
  // map, in which case the line must be blank too.
  std::string map;
  if (auto maps = MapList::Instance())
    if (auto entry = maps->GetByName("Night Highway")) map = entry->visualName().GetLocalizedString();
  EXPECT_EQ(coast->MapNameText->text(), map);
  EXPECT_FALSE(coast->LockImage->gameObject()->activeSelf());
  EXPECT_TRUE(Line("Locked")->LockImage->gameObject()->activeSelf());
  EXPECT_FALSE(Line("Full")->JoinRoomButton->interactable());
  EXPECT_TRUE(coast->JoinRoomButton->interactable());

  // Full was last because it has no free place, so its move to the front shows that likeness to
  // the search outranks fill.
  lobby->searchInput->SetText("Full");
  EXPECT_EQ(Order().front(), "Full") << "typing re-sorts by likeness first";

  // A locked room asks for the password instead of joining (the line wires its buttons at start).
  harness.Step();
  Line("Locked")->JoinRoomButton->onClick.Raise();
  EXPECT_TRUE(lobby->passwordPanel->activeSelf());
  ASSERT_TRUE(lobby->selectedRoom.has_value());
  EXPECT_EQ(lobby->selectedRoom->name, "Locked");

  // Closed, hidden from the lobby or removed: the line goes at the next update.
  RoomListing closed = Room("Full", 5, 5);
  closed.open = false;
  RoomListing removed = Room("Locked", 0, 5);
  removed.removed = true;
  // Coast is not mentioned in this update and must keep its line.
  lobby->OnRoomListUpdate({closed, removed});
  harness.Step();
  EXPECT_EQ(Order(), std::vector<std::string>{"Coast"});

  // A hidden room keeps an inactive line, and with only hidden rooms the no-rooms text shows.
  Moderation::HiddenRooms::Hide("Coast");
  // Coast is the last room left, so hiding it leaves nothing to show. Its player count goes from 2
  // to 3 so that the refreshed text can be told from the old one.
  lobby->OnRoomListUpdate({Room("Coast", 3, 5, "Night Highway")});
  EXPECT_FALSE(Line("Coast")->gameObject()->activeSelf());
  EXPECT_TRUE(lobby->noRoomsText->activeSelf());
  EXPECT_EQ(Line("Coast")->PlayerCountText->text(), "3/5") << "the line was re-initialised, not remade";
}

}  // namespace
