/*
 * Checks the car catalogue and the templates behind it. An index leads to a row, the row's car
 * name and a folder to a path, and the path to a registered template; a bad index, a missing
 * template or an empty one ends in null, not in an exception. Asynchronous loads of valid rows
 * finish on a harness step unless their token is cancelled first. The last test swaps the shipped
 * catalogue for none and then for a tiny one.
 */
#include "account/PlayerCars.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "account/CarTemplateInfo.h"
#include "account/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceledException.h"
#include "support/EngineTest.h"
#include "support/PlayerCarsTestSupport.h"

namespace {

using engine::TaskStatus;

class PlayerCarsTest : public test::EngineTest {
 protected:
  std::shared_ptr<const PlayerCars> catalogue() {
    auto cars = PlayerCars::Instance();
    // gtest's ASSERT macros return without a value, so they cannot be used in a function that
    // returns the catalogue.
    EXPECT_NE(cars, nullptr);
    return cars;
  }
};

TEST_F(PlayerCarsTest, CatalogueListsTheCarsInIdOrderWithPrices) {
  struct Row {
    const char* playerCar;
    int price;
    const char* saveName;
  };
  // The position in this list is the index used throughout the tests, for example 2 for Camry. The
  // order is not by price: CHIRR at 3000000 stands before Rols at 1000000, and cheaper cars follow
  // both.
  const Row expected[] = {
      {"Infiniti", 0, "Infiniti"},      {"VESTA", 0, "VESTA"},           {"Camry", 40000, "CAMRY75"},
      {"MB_w204", 50000, "MBW204"},     {"M5_E60", 60000, "M5E60"},      {"M4_F82", 70000, "M4F82"},
      {"Lyasyang", 90000, "LI9"},       {"IS24", 90000, "IS24"},         {"MB_w140", 95000, "MBW140"},
      {"MB_w222", 150000, "MBW222"},    {"MB_E63", 150000, "MBW213"},    {"M5_F90", 150000, "M5F90DOREST"},
      {"M5_F90_REST", 155000, "M5F90REST"}, {"RS7", 160000, "AUDIRS7"},  {"M5_G90", 200000, "M5G90"},
      {"CHIRR", 3000000, "CHIRR"},      {"Rols", 1000000, "RolsD"},      {"TurboS911", 150000, "TurboS911"},
      {"GolfR2025", 50000, "GolfR25"},  {"NSN400Z", 55000, "NSN400Z"},   {"ChargSRT", 90000, "ChargSRT"},
  };
  auto cars = catalogue();
  // Fatal on purpose of the loop below, which indexes the 21 expected rows up to the catalogue's
  // own count and would run past them if it were larger.
  ASSERT_EQ(cars->Count(), 21);
  EXPECT_EQ(PlayerCars::Instance(), cars) << "loaded once and kept";
  for (int i = 0; i < cars->Count(); ++i) {
    const auto* row = cars->Row(i);
    EXPECT_EQ(row->playerCar, expected[i].playerCar) << i;
    EXPECT_EQ(row->price, expected[i].price) << i;
    EXPECT_EQ(row->saveName, expected[i].saveName) << i;
    // The two cars that cost nothing are the ones unlocked from the start.
    EXPECT_EQ(row->unlocked, i <= 1) << i;
    // IndexOf must be the inverse of Row. A name used twice would fail for one of its rows.
    EXPECT_EQ(cars->IndexOf(row->playerCar), i);
  }
  EXPECT_EQ(PlayerCars::Cars{}.price, 25000) << "a new row's price";
}

TEST_F(PlayerCarsTest, EveryCarHasBothTemplatesCarryingItsNames) {
  auto cars = catalogue();
  for (int i = 0; i < cars->Count(); ++i) {
    for (bool netplay : {false, true}) {
      auto prefab = cars->LoadCar(i, netplay);
      ASSERT_NE(prefab, nullptr) << i << " netplay " << netplay;
      auto* info = engine::InstantiateAs<CarTemplateInfo>(*prefab);
      ASSERT_NE(info, nullptr) << i;
      // An instance carries its prefab's name with "(Clone)" added, so this also checks that the
      // prefab is named after the car.
      EXPECT_EQ(info->gameObject()->name(), cars->Row(i)->playerCar + "(Clone)");
      EXPECT_EQ(info->playerCar, cars->Row(i)->playerCar);
      EXPECT_EQ(info->saveName, cars->Row(i)->saveName);
      EXPECT_EQ(info->netplay, netplay);
    }
  }
  EXPECT_EQ(cars->GetCarPathNetplay(2), "VehiclesNetplay/Camry");
  // The comparison is between pointers: loading by path and loading by index must reach the same
  // shared template, not two equal copies.
  EXPECT_EQ(CarTemplates::Load("VehiclesNetplay/Camry"), cars->LoadCar(2, true));
  EXPECT_EQ(CarTemplates::Load("Vehicles/Camry"), cars->LoadCar(2, false));
  // An empty folder adds no leading slash, and a folder that already ends in one gets no second.
  EXPECT_EQ(PlayerCars::JoinPath("", "Camry"), "Camry");
  EXPECT_EQ(PlayerCars::JoinPath("Cars/", "Camry"), "Cars/Camry");
}

TEST_F(PlayerCarsTest, BadIndicesAndMissingTemplatesYieldNothing) {
  auto cars = catalogue();
  // With 21 rows, 0 to 20 are valid, so -1 and 21 lie directly outside both ends.
  for (int index : {-1, 21, 1000}) {
    EXPECT_EQ(cars->Row(index), nullptr) << index;
    EXPECT_EQ(cars->GetCarPathNetplay(index), std::nullopt) << index;
    EXPECT_EQ(cars->LoadCar(index, false), nullptr) << index;
    auto task = cars->LoadCarAsync(index, true, {});
    ASSERT_TRUE(task.IsCompleted()) << "a bad index answers at once";
    EXPECT_EQ(task.GetResult(), nullptr);
  }
  // Names match by exact case. The row is called Camry, and an unknown name gives -1.
  EXPECT_EQ(cars->IndexOf("camry"), -1);

  CarTemplates::Unregister("Vehicles/Camry");
  // Registering under a path in use replaces the template there. A default Prefab builds no
  // object, so index 1 now has a template in the netplay folder but no car.
  CarTemplates::Register("VehiclesNetplay/VESTA", std::make_shared<const engine::Prefab>());
  EXPECT_EQ(cars->LoadCar(2, false), nullptr) << "template gone";
  EXPECT_NE(cars->LoadCar(2, true), nullptr) << "the other folder still has it";
  EXPECT_EQ(cars->LoadCar(1, true), nullptr) << "an asset that builds nothing is no car";

  auto missing = cars->LoadCarAsync(2, false, {});
  auto empty = cars->LoadCarAsync(1, true, {});
  // With a valid index the answer may need a frame, unlike the bad indices above, so one is run
  // before the results are read.
  harness.Step();
  ASSERT_TRUE(missing.IsCompleted());
  ASSERT_TRUE(empty.IsCompleted());
  EXPECT_EQ(missing.GetResult(), nullptr);
  EXPECT_EQ(empty.GetResult(), nullptr);
}

TEST_F(PlayerCarsTest, AsyncLoadCompletesNextFrameUnlessCancelled) {
  auto cars = catalogue();
  engine::CancellationTokenSource source;
  auto loaded = cars->LoadCarAsync(3, false, source.Token());
  auto cancelled = cars->LoadCarAsync(4, true, source.Token());
  EXPECT_FALSE(loaded.IsCompleted()) << "the engine's load finishes in a later frame";

  // A source of its own lets this load outlive the cancellation of the other two.
  engine::CancellationTokenSource other;
  auto kept = cars->LoadCarAsync(5, true, other.Token());
  source.Cancel();
  EXPECT_EQ(loaded.Status(), TaskStatus::Canceled) << "ends with the cancellation at once";
  EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
  EXPECT_THROW(loaded.GetResult(), engine::OperationCanceledException);

  harness.Step();
  ASSERT_EQ(kept.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(kept.GetResult(), cars->LoadCar(5, true));
  EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled) << "the late load does not revive it";

  auto already = cars->LoadCarAsync(6, false, source.Token());
  EXPECT_EQ(already.Status(), TaskStatus::Canceled) << "a cancelled token ends it before it starts";

  // Left pending when the test ends: the reset frees it without a frame ever running.
  cars->LoadCarAsync(7, false, {}).Forget();
}

TEST_F(PlayerCarsTest, MissingCatalogueIsReportedAndTriedAgain) {
  test::UseCatalogue(dataDir(), "");
  // The failure must not be remembered: the same call has to succeed further down, once a
  // catalogue is in place.
  EXPECT_EQ(PlayerCars::Instance(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "\"PlayerCars\""));
  // Templates come with the catalogue's rows, so without it even the usual path finds nothing.
  EXPECT_EQ(CarTemplates::Load("Vehicles/Camry"), nullptr);

  // The folder names differ from the shipped ones, which shows that paths are built from the
  // catalogue: "Net" and "Camry" give "Net/Camry". The row has only a name, so its price must come
  // from the default.
  test::UseCatalogue(dataDir(), R"({"vehicleFolder":"Solo","vehicleFolderNetplay":"Net","cars":[{"playerCar":"Camry"}]})");
  auto cars = PlayerCars::Instance();
  ASSERT_NE(cars, nullptr) << "loaded once it is there";
  EXPECT_EQ(cars->Row(0)->price, 25000) << "a row without a price";
  EXPECT_EQ(cars->GetCarPathNetplay(0), "Net/Camry");
  EXPECT_NE(CarTemplates::Load("Solo/Camry"), nullptr);
}

}  // namespace
