/*
 * Checks a map button that stays locked until the total distance driven reaches its requirement.
 * The total is stored under the key of DistanceProgress and read when the button is activated, so
 * the tests write it first; later growth reaches active buttons through AddKm(). The label shows
 * what is left, in the player's units.
 */
#include "race/MapUnlockButton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "account/DistanceProgress.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

class MapUnlockButtonTest : public test::EngineTest {
 protected:
  MapUnlockButton* Make(float requiredKm, bool phrases = false) {
    auto* go = GameObject::Create("Map");
    // Inactive until all fields are set, because the lock state is worked out on activation.
    go->SetActive(false);
    auto* b = go->AddComponent<MapUnlockButton>();
    b->button = go->AddComponent<engine::Button>();
    b->lockImage = GameObject::Create("Lock Image");
    auto* lockText = GameObject::Create("Lock Text");
    b->lockText = lockText;
    b->lockLabel = lockText->AddComponent<engine::Text>();
    b->extraLockedObjects = {GameObject::Create("Glow")};
    b->requiredDistanceKm = requiredKm;
    if (phrases) {
      b->metricProgress = {"Texts", "Map locked km"};
      b->imperialProgress = {"Texts", "Map locked mi"};
    }
    go->SetActive(true);
    return b;
  }
  static void Driven(float km) {
    // The total is kept in whole metres: 49.2 km is stored as 49200.
    engine::EncryptedPrefs::SetInt(DistanceProgress::Key, static_cast<int>(km * 1000));
  }
};

TEST_F(MapUnlockButtonTest, LockedButtonShowsTheRemainingDistanceRoundedUp) {
  struct Case {
    float driven;
    int units;
    const char* shown;
  };
  // Remainders round up, so a locked map never shows 0: 0.8 km gives 1, and so does 0.5 mi. From
  // 10 km, 40 km are left, or 24.9 mi, shown as 25.
  for (Case c : {Case{49.2f, 0, "1"}, Case{49.2f, 1, "1"}, Case{10, 0, "40"}, Case{10, 1, "25"}}) {
    Restart();
    Driven(c.driven);
    engine::PlayerPrefs::SetInt("Units", c.units);
    MapUnlockButton* b = Make(50);
    EXPECT_FALSE(b->IsUnlocked());
    EXPECT_FALSE(b->button->interactable());
    EXPECT_TRUE(b->lockImage->activeSelf());
    EXPECT_TRUE(b->extraLockedObjects[0]->activeSelf());
    EXPECT_EQ(b->lockLabel->text(), c.shown) << c.driven << " " << c.units;
  }
  // Still uses the last case's prefs, 10 km driven and miles.
  MapUnlockButton* b = Make(50, true);
  EXPECT_EQ(b->lockLabel->text(), "25 mi to unlock");
}

TEST_F(MapUnlockButtonTest, OpensWhenTheTotalGrowsEnoughAndAtZeroRequired) {
  Driven(49.2f);
  MapUnlockButton* open = Make(0);
  EXPECT_TRUE(open->button->interactable());
  EXPECT_FALSE(open->lockImage->activeSelf());
  EXPECT_FALSE(open->lockText->activeSelf());
  MapUnlockButton* locked = Make(50);
  EXPECT_EQ(MapUnlockButton::active().size(), 2u);
  // 49.2 + 0.8 reaches exactly 50, which is enough, and the button opens without a step.
  DistanceProgress::AddKm(0.8f);
  EXPECT_TRUE(locked->button->interactable());
  EXPECT_FALSE(locked->extraLockedObjects[0]->activeSelf());
  locked->gameObject()->SetActive(false);
  EXPECT_EQ(MapUnlockButton::active().size(), 1u);
}

}  // namespace
