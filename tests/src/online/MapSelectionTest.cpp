/*
 * Checks that picking a map stores the choice, updates the picture and caption and raises an
 * event, which the fixture counts. The choice lives both in the picker and in the saved
 * preferences, and the last test sets the two against each other.
 */
#include "online/MapSelection.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "support/EngineTest.h"

namespace {

using engine::EncryptedPrefs;

class MapSelectionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Maps");
    picker = go->AddComponent<MapSelection>();
    picker->image = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
    picker->text = engine::GameObject::Create("Caption")->AddComponent<engine::Text>();
    picker->OnSelected.AddHandler([this] { ++selected; });
  }
  MapSelection* picker = nullptr;
  int selected = 0;
};

TEST_F(MapSelectionTest, AMapFromTheTableBringsItsModeAndPicture) {
  // Starting from 0 makes sure that the 2 below comes from the map table.
  EncryptedPrefs::SetInt("SelectedModeIndex", 0);
  picker->SelectMap("Desert Sprint");
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Desert Sprint");
  EXPECT_EQ(EncryptedPrefs::GetInt("SelectedModeIndex"), 2);
  ASSERT_NE(picker->image->sprite(), nullptr);
  EXPECT_EQ(picker->image->sprite()->name, "Map Desert Sprint");
  EXPECT_EQ(picker->text->text(), "Desert Sprint");
  EXPECT_EQ(selected, 1);
}

TEST_F(MapSelectionTest, AnUnknownMapIsStoredButLeavesModeAndPictureAlone) {
  // A known map goes first to set mode 3 and a caption, so there is something the unknown map can
  // be seen to leave alone.
  picker->SelectMap("Bomb Run");
  picker->SelectMap("Moon Base");
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Moon Base");
  EXPECT_EQ(EncryptedPrefs::GetInt("SelectedModeIndex"), 3);
  EXPECT_EQ(picker->text->text(), "Bomb Run");
  EXPECT_EQ(selected, 2) << "raised for every pick";
}

TEST_F(MapSelectionTest, ComingBackRestoresThePickedMap) {
  picker->SelectMap("Coast Road");
  EncryptedPrefs::SetString("SelectedScene", "Night Highway");
  // The preference was changed behind the picker's back. Switching the object off and on makes the
  // picker write its own last pick again, with that map's mode 1.
  picker->gameObject()->SetActive(false);
  picker->gameObject()->SetActive(true);
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Coast Road");
  EXPECT_EQ(EncryptedPrefs::GetInt("SelectedModeIndex"), 1);
}

}  // namespace
