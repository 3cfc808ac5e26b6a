/*
 * Works the tuning shop through its panels and checks prices, purchases and cancelling. The shop
 * compares the car's present tuning with a snapshot: a panel change shows on the car at once and
 * is priced as a difference from that snapshot. Buying stores the record and renews the snapshot,
 * cancelling puts the car back to it, and showing another car takes a new one. Tests therefore
 * open a panel, move its control, and then read the price, the car, the balance or the stored
 * record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Garage.h"
#include "account/PlayerManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "tuning/DataHelper.h"
#include "tuning/GlassTuner.h"
#include "tuning/PaintTuner.h"
#include "tuning/WheelsITuner.h"

namespace {

using engine::Color;
using test::Garage;
using test::TuningCar;

class ShopTest : public test::EngineTest {
 protected:
  // The garage has to exist before the car is shown in it, and a frame passes before any panel is
  // opened. The balance of 100000 covers the purchases made here, so tests about missing money set
  // their own.
  void SetUp() override {
    EngineTest::SetUp();
    garage = Garage::Build();
    car = TuningCar::Spawn();
    garage.Show(car);
    harness.Step();
    PlayerManager::Instance()->UpdateMoney(100000);
  }
  // Panel numbers match positions in the stored record: 2 is the tint, 5 the tyres, 6 the rims.
  // Checks on stored->tuners[n] rely on this.
  void Open(int panel) { garage.shop->EnableTuner(panel); }
  Garage garage;
  TuningCar car;
};

// Each panel: a change prices at the panel's price, changing it back prices 0 again.
TEST_F(ShopTest, ChangingAValueAndBackPricesItThenNothing) {
  // The way back must land exactly on the initial value, such as tyre 4 to 5 to 4 or radius 0.375,
  // because the price compares with the snapshot. Rims start at 2, so stepping back first is a
  // real change.
  struct Case {
    const char* panel;
    int index;
    std::function<void(Garage&)> change, back;
    int price;
  } cases[] = {
      {"body paint", 0, [](Garage& g) { g.paint()->_colorSelector->Set(Color(1, 0, 0, 1)); },
       [](Garage& g) { g.paint()->_colorSelector->Set(Color(1, 1, 1, 1)); }, 1000},
      {"wheel paint", 1, [](Garage& g) { g.disks()->_colorSelector->Set(Color(0, 0, 1, 1)); },
       [](Garage& g) { g.disks()->_colorSelector->Set(Color(1, 1, 1, 1)); }, 500},
      {"tint", 2, [](Garage& g) { g.glass()->_slider->SetValue(0.5f); }, [](Garage& g) { g.glass()->_slider->SetValue(0); },
       100},
      {"chrome", 3, [](Garage& g) { g.chrome()->NextItem(); }, [](Garage& g) { g.chrome()->PreviousItem(); }, 300},
      {"part", 4, [](Garage& g) { g.part()->_partUIBlock->OnClick.Raise(2); },
       [](Garage& g) { g.part()->_partUIBlock->OnClick.Raise(0); }, 500},
      {"tyres", 5, [](Garage& g) { g.tires()->NextItem(); }, [](Garage& g) { g.tires()->PreviousItem(); }, 500},
      {"rims", 6, [](Garage& g) { g.rims()->PreviousItem(); }, [](Garage& g) { g.rims()->NextItem(); }, 5000},
      {"geometry", 7, [](Garage& g) { g.wheelbase()->frontRadius->SetValue(0.39f); },
       [](Garage& g) { g.wheelbase()->frontRadius->SetValue(0.375f); }, 500},
  };
  // The cases share one car and nothing is bought, so each total holds a single panel's price only
  // because the case before it returned to 0.
  for (const Case& c : cases) {
    Open(c.index);
    c.change(garage);
    EXPECT_EQ(garage.shop->Price(), c.price) << c.panel;
    EXPECT_EQ(garage.PriceLabel(), "$ " + std::to_string(c.price)) << c.panel;
    c.back(garage);
    EXPECT_EQ(garage.shop->Price(), 0) << c.panel;
  }
}

TEST_F(ShopTest, BuyingTakesTheTotalOnceStoresTheRecordAndRenewsTheSnapshot) {
  Open(0);
  garage.paint()->_colorSelector->Set(Color(1, 0, 0, 1));
  Open(6);
  garage.rims()->NextItem();
  // Changes on two panels add up: 1000 for the paint and 5000 for the rims.
  EXPECT_EQ(garage.shop->Price(), 6000);
  int changes = 0;
  // Added after SetUp has set the balance, so the count starts with the purchase.
  PlayerManager::Instance()->OnMoneyChanged.AddHandler([&](int) { ++changes; });
  garage.shop->Apply();
  EXPECT_EQ(PlayerManager::Instance()->Money(), 94000);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(garage.shop->Price(), 0);
  auto stored = DataHelper::Load("TestCar_tuning");
  ASSERT_TRUE(stored);
  // The renewed snapshot and the stored record must be equal, or the next price would be measured
  // from something the player does not own.
  EXPECT_EQ(*stored, garage.shop->WasHolder());
  EXPECT_EQ(stored->tuners[6].value, R"({"d":3})");
  garage.shop->Apply();  // nothing pending: a purchase of 0
  EXPECT_EQ(PlayerManager::Instance()->Money(), 94000);
  EXPECT_EQ(changes, 2);
}

TEST_F(ShopTest, NotEnoughMoneyBuysNothing) {
  Open(6);
  garage.rims()->NextItem();
  // One short of the rim price of 5000. The price is then refreshed by hand, so the button state
  // is current without waiting for the periodic refresh.
  PlayerManager::Instance()->UpdateMoney(4999);
  garage.shop->UpdatePrice();
  EXPECT_FALSE(garage.shop->_buyButton->interactable());
  // Apply is called past the disabled button and must check the balance itself.
  garage.shop->Apply();
  EXPECT_EQ(PlayerManager::Instance()->Money(), 4999);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TestCar_tuning"));
  PlayerManager::Instance()->UpdateMoney(5000);
  harness.StepSeconds(1.1f);  // the periodic refresh sees the new balance
  EXPECT_TRUE(garage.shop->_buyButton->interactable());
  // A balance equal to the price is enough: 5000 - 5000 = 0.
  garage.shop->Apply();
  EXPECT_EQ(PlayerManager::Instance()->Money(), 0);
}

TEST_F(ShopTest, CancelPutsTheCarBackToTheSnapshot) {
  Open(2);
  garage.glass()->_slider->SetValue(0.7f);
  Open(5);
  garage.tires()->PreviousItem();
  garage.shop->Cancel();
  EXPECT_EQ(car.glass->Value(), 0);
  // Back from 3 to the initial 4, although the tyre panel is a different one from the tint panel
  // changed before it.
  EXPECT_EQ(car.tires->holder().t, 4);
  EXPECT_EQ(garage.shop->Price(), 0);
  EXPECT_FALSE(garage.glass()->gameObject()->activeSelf());
}

TEST_F(ShopTest, ShowingAnotherCarRenewsTheSnapshot) {
  Open(2);
  garage.glass()->_slider->SetValue(0.7f);
  EXPECT_EQ(garage.shop->Price(), 100);
  // A different save name gives the second car a record of its own.
  TuningCar other = TuningCar::Spawn("Other");
  garage.Show(other);
  harness.Step();
  EXPECT_EQ(garage.shop->tuningController(), other.manager);
  EXPECT_EQ(garage.shop->Price(), 0);
  EXPECT_EQ(car.glass->Value(), 0.7f);  // the previous car keeps its preview
}

TEST_F(ShopTest, SavedFloatsReloadAndPriceAtZero) {
  Open(2);
  // Neither 1/3 nor -0.0777777 has an exact binary or short decimal form. If saving lost a digit,
  // the reloaded value would differ from the one set again below and the price would not be 0.
  garage.glass()->_slider->SetValue(1.0f / 3);
  Open(7);
  garage.wheelbase()->rearOffset->SetValue(-0.0777777f);
  garage.shop->Apply();
  // Flushes the stored record so that it survives the restart. From here on the test uses the new
  // garage and car, not the fixture's.
  engine::PlayerPrefs::Save();
  Restart();
  Garage again = Garage::Build();
  TuningCar reloaded = TuningCar::Spawn();
  again.Show(reloaded);
  harness.Step();
  again.shop->EnableTuner(2);
  again.glass()->_slider->SetValue(1.0f / 3);
  again.shop->EnableTuner(7);
  // Runs the change handler with the sliders as the panel loaded them, so a slider that rounded
  // its value would show up as a price of 500.
  again.wheelbase()->OnChanged();
  EXPECT_EQ(again.shop->Price(), 0);
  EXPECT_EQ(reloaded.glass->Value(), 1.0f / 3);
}

TEST_F(ShopTest, ForcedTunerIsStoredAloneWhileOtherChangesStayPending) {
  Open(2);
  garage.glass()->_slider->SetValue(0.6f);
  Open(5);
  garage.tires()->NextItem();
  garage.shop->ForceSaveTuner("TireT", nullptr);
  auto stored = DataHelper::Load("TestCar_tuning");
  ASSERT_TRUE(stored);
  // The record takes the tint from the snapshot, 0, and not the 0.6 on the car; just the forced
  // tyre entry is new.
  EXPECT_EQ(stored->tuners[2].value, R"({"v":0})");
  EXPECT_EQ(stored->tuners[5].value, R"({"t":5})");
  EXPECT_EQ(car.glass->Value(), 0.6f);
  garage.shop->Cancel();
  EXPECT_EQ(car.glass->Value(), 0);
  // The forced tyre also went into the snapshot, so Cancel returns the tint to 0 and keeps tyre 5.
  EXPECT_EQ(car.tires->holder().t, 5);
}

TEST_F(ShopTest, ForcedTunerMissingFromTheSnapshotIsAddedAloneToIt) {
  // A snapshot holding the tint alone, so the tyre entry has nothing to replace and must be added,
  // which logs the warning.
  garage.shop->SetWasHolder(TuningData(std::vector<TunerInfo>{{"MainGlass", R"({"v":0})"}}));
  Open(2);
  garage.glass()->_slider->SetValue(0.6f);
  // Changes the car directly, past the tyre panel; ForceSaveTuner still picks up the value.
  car.tires->Apply(1);
  garage.shop->ForceSaveTuner("TireT", nullptr);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "Error Merged"));
  auto stored = DataHelper::Load("TestCar_tuning");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->tuners[2].value, R"({"v":0})");  // the unpaid tint is not stored
  EXPECT_EQ(stored->tuners[5].value, R"({"t":1})");
  EXPECT_EQ(car.glass->Value(), 0.6f);
}

TEST_F(ShopTest, PanelsMatchTunersByKindAndBodyPaintBySlotName) {
  Open(0);
  EXPECT_TRUE(garage.paint()->gameObject()->activeSelf());
  garage.paint()->paintName = "Roof";
  // Handing the car over again makes the shop match its panels to the tuners once more, now with a
  // name that no tuner has.
  garage.shop->SetTuningController(car.root);
  EXPECT_FALSE(garage.shop->_tunerButtons[0]->activeSelf());
  EXPECT_TRUE(garage.shop->_tunerButtons[6]->activeSelf());
  Open(0);
  EXPECT_TRUE(log().Contains("Can't get paint tuner Roof"));
  EXPECT_FALSE(garage.paint()->gameObject()->activeSelf());
  garage.glass()->Select(*garage.shop, car.tires);
  EXPECT_TRUE(log().Contains("This function take ITuner only with type of GlassTuner"));
  // A panel that refused its tuner must not add to the total.
  EXPECT_EQ(garage.glass()->Price(), 0);
}

TEST_F(ShopTest, TwoToneTypeShowsTheSecondPickerAndAppliesBothColours) {
  Open(0);
  auto* paint = garage.paint();
  EXPECT_FALSE(paint->_colorSelector2->gameObject()->activeSelf());
  // Set while the second picker is hidden: the colour is kept and used as soon as type 3 is
  // switched on.
  paint->_colorSelector2->Set(Color(0, 0, 1, 1));
  paint->_toggles[3]->SetIsOn(true);
  EXPECT_TRUE(paint->_colorSelector2->gameObject()->activeSelf());
  EXPECT_EQ(car.paint->holder(), PaintHolder(Color(1, 1, 1, 1), Color(0, 0, 1, 1), 3));
  EXPECT_EQ(garage.shop->Price(), 5000);
  paint->_toggles[0]->SetIsOn(true);
  EXPECT_FALSE(paint->_colorSelector2->gameObject()->activeSelf());
  EXPECT_EQ(car.paint->holder(), PaintHolder(Color(1, 1, 1, 1), 0));
  // Back on type 0 the price is 0, although the second picker was moved to blue; that colour does
  // not count for a plain paint.
  EXPECT_EQ(garage.shop->Price(), 0);
}

TEST_F(ShopTest, WheelPaintPanelLeavesItsTogglesAsTheyAreForTypeZero) {
  car.disks->Apply(Color(1, 1, 1, 1), Color(1, 1, 1, 1), 2);
  garage.shop->SetTuningController(car.root);
  Open(1);
  EXPECT_TRUE(garage.disks()->_toggles[2]->isOn());
  garage.shop->DisableAllTuners();
  car.disks->Apply(Color(1, 1, 1, 1), Color(1, 1, 1, 1), 0);
  Open(1);
  EXPECT_TRUE(garage.disks()->_toggles[2]->isOn()) << "type 0 leaves the toggles as they were";
  EXPECT_FALSE(garage.disks()->_toggles[0]->isOn());
  // Toggle 2 was already on, so opening the panel changes no toggle, and the car keeps type 0
  // while the panel still shows 2.
  EXPECT_EQ(car.disks->holder().t, 0);

}

TEST_F(ShopTest, WheelPaintTakesTheTypeItsOwnSelectSwitchesOn) {
  // The wheel paint's type change does not look at the guard Select raises, so switching the
  // held type's toggle on paints the wheels again from the pickers.
  car.disks->Apply(Color(1, 0, 0, 1), Color(0, 1, 0, 1), 2);
  garage.shop->SetTuningController(car.root);
  const int color = engine::render::Material::PropertyToID("_Color");
  // Blue is written straight into the material, behind the tuner's back. Reading the tuner's red
  // afterwards proves that the wheels were painted again.
  car.rim->sharedMaterials[0]->SetColor(color, Color(0, 0, 1, 1));
  Open(1);
  EXPECT_TRUE(garage.disks()->_toggles[2]->isOn());
  EXPECT_EQ(car.rim->sharedMaterials[0]->GetColor(color), Color(1, 0, 0, 1));
  EXPECT_EQ(car.disks->holder().t, 2);
}

TEST_F(ShopTest, PartButtonsAreNumberedFromOneAndGoWithThePanel) {
  Open(4);
  PartUIBlock* block = garage.part()->_partUIBlock.get();
  ASSERT_EQ(block->ButtonCount(), 3);
  // Buttons are counted from 0 but labelled from 1, so the button at 2 reads "3" and the button at
  // 1 mounts "Test Spoiler 1".
  EXPECT_EQ(block->ButtonAt(2)->GetComponentInChildren<engine::Text>()->text(), "3");
  block->ButtonAt(1)->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(car.MountedParts(), std::vector<std::string>{"Test Spoiler 1(Clone)"});
  car.part->parts.pop_back();
  // Opening the panel again rebuilds the buttons from the current list, now two parts long.
  Open(4);
  EXPECT_EQ(block->ButtonCount(), 2);
  Open(5);
  EXPECT_EQ(block->ButtonCount(), 0);
}

TEST_F(ShopTest, SteppingPastEitherEndStaysAtTheEnd) {
  Open(3);
  garage.chrome()->PreviousItem();
  EXPECT_EQ(garage.chrome()->currentIndex(), 0);
  Open(6);
  // Rims start at 2 and the last is 4, so eight of the ten steps have to be ignored.
  for (int i = 0; i < 10; ++i) garage.rims()->NextItem();
  EXPECT_EQ(car.rims->holder().d, 4);
  EXPECT_EQ(garage.shop->selectionText->text(), "Rims: 4");
}

}  // namespace
