/*
 * Drives the plate editor the way a player does: pick a country, pick a region, pick a shape where
 * there is one, spin for a random text and confirm. The fixture puts a car in a garage, sets the
 * balance to 250 and opens the plate panel. Tests then call the stage methods in order and move
 * simulated time forward through the harness, since spins and the first plate save finish later
 * than the call that starts them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Garage.h"
#include "account/CarManager.h"
#include "account/PlayerManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizationSettings.h"
#include "support/EngineTest.h"
#include "tuning/DataHelper.h"
#include "tuning/PlateTuner.h"

namespace {

using test::Garage;
using test::TuningCar;

class PlateEditorTest : public test::EngineTest {
 protected:
  // The order matters: the locale decides which plate a new car gets, so it is set before the
  // spawn. The balance is set after the purchase, so tests start from 250 whatever the car cost.
  // Four frames pass the three-frame delay of the first plate save.
  void SetUp() override {
    EngineTest::SetUp();
    engine::LocalizationSettings::SetSelectedLocale({"ru", "Russian"});
    CarManager::Instance()->BuyCar(0).Forget();  // "Infiniti"
    garage = Garage::Build();
    car = TuningCar::Spawn("Infiniti");
    garage.Show(car);
    harness.StepFrames(4);
    PlayerManager::Instance()->UpdateMoney(250);
    editor = garage.plate();
    garage.shop->EnableTuner(8);
  }
  // The dropdown value is the region's position in the option list. ASSERT_NE leaves this helper
  // but not the calling test, which goes on with the old selection.
  void ChooseRegion(const std::string& region) {
    const auto& options = editor->dropdown->options();
    auto at = std::find(options.begin(), options.end(), region);
    ASSERT_NE(at, options.end());
    editor->dropdown->SetValueWithoutNotify(static_cast<int>(at - options.begin()));
  }
  void SpinAndWait() {
    editor->SpinRandom().Forget();
    // Slightly longer than the two-second animation, so the charge and the new text are in place
    // on return.
    harness.StepSeconds(2.2f);
  }
  std::string StoredPlate() {
    auto stored = DataHelper::Load("Infiniti_tuning");
    // Entry 8 is the plate, the same number as its panel. A missing or shorter record gives an
    // empty string.
    return stored && stored->tuners.size() > 8 ? stored->tuners[8].value : "";
  }
  Garage garage;
  TuningCar car;
  PlateUIElement* editor = nullptr;
};

TEST_F(PlateEditorTest, OwnedCarWithoutAPlateGetsARandomRegionalPlateStoredThreeFramesLater) {
  // Nothing was flushed to disk before the restart, so the plate saved during SetUp is gone and
  // the key starts absent. The locale has to be set again too.
  Restart();
  engine::LocalizationSettings::SetSelectedLocale({"ru", "Russian"});
  Garage::Build();
  TuningCar owned = TuningCar::Spawn("Infiniti");
  const PlateHolder& plate = owned.plate->holder();
  EXPECT_TRUE(plate.c == "rus2" || plate.c == "rus3") << plate.c;
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Infiniti_tuning"));
  // Two frames without a write and then one with it pin the save to the third frame.
  harness.StepFrames(2);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Infiniti_tuning"));
  harness.Step();
  auto stored = DataHelper::Load("Infiniti_tuning");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->tuners.back().value, owned.plate->GetJson());
}

TEST_F(PlateEditorTest, PlateSaveIsDroppedWhenTheGarageHasGone) {
  Restart();
  Garage fresh = Garage::Build();
  TuningCar::Spawn("Infiniti");
  engine::Object::Destroy(fresh.shop->gameObject());
  // One frame more than the save needs, so a missing key means the save was dropped and is not
  // merely late.
  harness.StepFrames(4);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Infiniti_tuning"));
}

TEST_F(PlateEditorTest, RussianSquarePlateWithAThreeDigitRegionIsSpunAndStoredAtOnce) {
  editor->BuyTheChange();
  EXPECT_TRUE(editor->stage1->activeSelf());
  editor->FinishedStage1("rus");
  EXPECT_EQ(editor->dropdown->options().size(), 168u);
  ChooseRegion("777");
  editor->FinishedStage2();
  EXPECT_TRUE(editor->stage22->activeSelf());
  // Argument 1 picks the square shape, and the three digits of 777 give the final 3 in "rusj3".
  editor->FinishedStage22(1);
  EXPECT_EQ(editor->selectedPlate, "rusj3");
  EXPECT_TRUE(editor->rusj->activeSelf());
  EXPECT_FALSE(editor->rus->activeSelf());
  EXPECT_EQ(editor->previewPlateRusJ[1]->text(), "000");
  EXPECT_FALSE(editor->selectButton->interactable());
  EXPECT_TRUE(editor->spinButton->interactable());

  garage.shop->EnableTuner(2);  // a pending tint stays out of storage
  garage.glass()->_slider->SetValue(0.9f);
  garage.shop->EnableTuner(8);
  SpinAndWait();
  // One spin costs 100: 250 - 100 = 150.
  EXPECT_EQ(PlayerManager::Instance()->Money(), 150);
  EXPECT_TRUE(editor->spinButton->interactable());
  EXPECT_TRUE(editor->selectButton->interactable());
  EXPECT_TRUE(editor->plateText.ends_with(" 777")) << editor->plateText;
  EXPECT_EQ(editor->previewPlateRusJ[3]->text(), "777");

  editor->FinishedStage3();
  EXPECT_FALSE(editor->changeUi->activeSelf());
  EXPECT_EQ(car.plate->holder(), PlateHolder("rusj3", editor->plateText));
  EXPECT_EQ(StoredPlate(), car.plate->GetJson());
  EXPECT_EQ(garage.shop->Price(), 100);  // the tint only: plates never enter the total
  // Cancel takes the unpaid tint back to 0, but the plate was stored on confirmation and stays.
  garage.shop->Cancel();
  EXPECT_EQ(car.plate->holder().c, "rusj3");
  EXPECT_EQ(car.glass->Value(), 0);
}

TEST_F(PlateEditorTest, ASpinAnimatesForTwoSecondsBeforeItCharges) {
  editor->FinishedStage1("eu");
  editor->SpinRandom().Forget();
  // 1.8 s is still inside the animation; the further 0.4 s makes 2.2 s and passes its end.
  harness.StepSeconds(1.8f);
  EXPECT_EQ(PlayerManager::Instance()->Money(), 250);
  EXPECT_FALSE(editor->spinButton->interactable());
  harness.StepSeconds(0.4f);
  EXPECT_EQ(PlayerManager::Instance()->Money(), 150);
  EXPECT_EQ(editor->previewPlateEu->text(), editor->plateText);
}

TEST_F(PlateEditorTest, TheLastHundredBuysOneSpin) {
  PlayerManager::Instance()->UpdateMoney(100);
  editor->FinishedStage1("us");
  EXPECT_TRUE(editor->spinButton->interactable());
  SpinAndWait();
  EXPECT_EQ(PlayerManager::Instance()->Money(), 0);
  EXPECT_FALSE(editor->spinButton->interactable());
  // Called directly, past the disabled button: the spin itself must refuse when the balance is 0.
  SpinAndWait();
  EXPECT_EQ(PlayerManager::Instance()->Money(), 0);
}

TEST_F(PlateEditorTest, MoneySpentDuringASpinStopsItWithoutCharge) {
  PlayerManager::Instance()->UpdateMoney(100);
  editor->FinishedStage1("eu");
  editor->SpinRandom().Forget();
  harness.StepSeconds(1);
  // Leaves 50 halfway through, less than the price of 100, so the balance has to be looked at
  // again after the start.
  PlayerManager::Instance()->ConsumeMoney(50);
  harness.StepSeconds(1.2f);
  EXPECT_EQ(PlayerManager::Instance()->Money(), 50);
  EXPECT_FALSE(editor->selectButton->interactable());
  EXPECT_EQ(editor->plateText, "-");
}

TEST_F(PlateEditorTest, EveryFifthSpinRaisesTheHookAndHidesTheSpinButtonForFifteenRealSeconds) {
  PlayerManager::Instance()->UpdateMoney(1000);
  int hooks = 0;
  editor->OnSpinAd.AddHandler([&] { ++hooks; });
  editor->FinishedStage1("eu");
  for (int spin = 0; spin < 4; ++spin) SpinAndWait();
  EXPECT_EQ(hooks, 0);
  EXPECT_TRUE(editor->spinButton->gameObject()->activeSelf());
  SpinAndWait();
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(PlayerManager::Instance()->Money(), 500);
  EXPECT_FALSE(editor->spinButton->gameObject()->activeSelf());
  EXPECT_TRUE(editor->waitButton->activeSelf());
  // The fifteen seconds count from the start of the fifth spin: 15 - 2.2 leaves about 12.8.
  // Counted from its end, the label would still show more than 14.
  EXPECT_EQ(editor->waitTimer->text().substr(0, 3), "12.");
  // With game time stopped, the button can come back only if the countdown runs on real time.
  engine::Time::SetTimeScale(0);
  harness.StepSeconds(12.9f);
  EXPECT_TRUE(editor->spinButton->gameObject()->activeSelf());
}

TEST_F(PlateEditorTest, ChinesePlateStartsWithItsProvinceAndPreviewsItSmaller) {
  EXPECT_TRUE(editor->cnButton->activeSelf());
  editor->FinishedStage1("cn");
  ChooseRegion("京");
  editor->FinishedStage2();
  EXPECT_EQ(editor->selectedPlate, "cn1");
  EXPECT_EQ(editor->previewPlateCn->text(), "<size=80%><voffset=0.09em>京</voffset></size><cspace=-0.06em>A•00000");
  SpinAndWait();
  EXPECT_TRUE(editor->plateText.starts_with("京 ")) << editor->plateText;
}

TEST_F(PlateEditorTest, EditorRefusesAnotherTunerKind) {
  editor->Select(*garage.shop, car.glass);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "This function take ITuner only with type of PlateTuner"));
}

TEST_F(PlateEditorTest, OtherPlayersPlateTextIsCutAndCleaned) {
  car.plate->SetFromPeerJson(R"({"c":"eu1","t":"AB\u0007 123 CDEFGHIJKLMNOP"})");
  // The control character goes before the cut: the result has 12 characters, while cutting first
  // would leave 11.
  EXPECT_EQ(car.plate->holder().t, "AB 123 CDEFG");
}

}  // namespace
