/*
 * Exercises the table of cars a player owns. The table is filled from the keys stored on the
 * device, by SyncCars without arguments or after a purchase, or from a list passed to SyncCars;
 * readers then look a car up by id or by name. OnCarsUpdated tells listeners about it, and the
 * tests count those calls to tell an accepted request from one that did nothing.
 */
#include "account/CarManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "account/OldApi.h"
#include "account/PlayerCars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "support/EngineTest.h"
#include "support/PlayerCarsTestSupport.h"

namespace {

using engine::EncryptedPrefs;
using engine::LogType;

class CarManagerTest : public test::EngineTest {
 protected:
  CarManager& cars() { return *CarManager::Instance(); }
  // Zeroes the counter and adds one more handler, so calling it twice in a test would count each
  // update twice. The count covers what happens after the call.
  int CountUpdates() {
    updates = 0;
    cars().OnCarsUpdated.AddHandler([this] { ++updates; });
    return updates;
  }
  int updates = 0;
};

TEST_F(CarManagerTest, FreshInstallOwnsNothingEvenFreeCars) {
  CountUpdates();
  cars().SyncCars();
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(cars().Cars().empty());
  for (int id = -1; id <= 21; ++id) EXPECT_FALSE(cars().IsOwned(id)) << id;
  EXPECT_FALSE(cars().IsOwned("Infiniti")) << "the unlocked flag is not ownership";
  // A car without an entry answers nullopt, not an entry marked as not owned.
  EXPECT_EQ(cars().GetTuningJson(0), std::nullopt);
  EXPECT_EQ(cars().GetCarInfo(0), std::nullopt);
}

TEST_F(CarManagerTest, BuyingWritesTheStoreAndRebuildsTheTable) {
  CountUpdates();
  auto bought = cars().BuyCar(3);
  ASSERT_TRUE(bought.IsCompleted());
  EXPECT_TRUE(bought.GetResult());
  // The key is the catalogue name with Owned appended.
  EXPECT_TRUE(EncryptedPrefs::HasKey("MB_w204Owned"));
  EXPECT_EQ(updates, 1);
  ASSERT_EQ(cars().Cars().size(), 1u);
  EXPECT_EQ(cars().Cars().at(3), (PlayerCarInfo{3, "MB_w204", true, ""}));
  EXPECT_TRUE(cars().IsOwned(3));
  EXPECT_TRUE(cars().IsOwned("MB_w204"));
  EXPECT_EQ(cars().GetTuningJson("MB_w204"), "");

  auto again = cars().BuyCar(3);
  EXPECT_TRUE(again.GetResult());
  EXPECT_EQ(updates, 2) << "a second purchase changes nothing but still reports";
  EXPECT_EQ(cars().Cars().size(), 1u);

  (void)cars().BuyCar(0).GetResult();
  // 0 was bought after 3 yet comes first: the list goes by index, not by purchase.
  EXPECT_EQ(cars().GetOwnedCarIndices(), (std::vector<int>{0, 3}));

  // Saved before the restart, so that the table rebuilt afterwards has the purchases to read.
  engine::PlayerPrefs::Save();
  Restart();
  cars().SyncCars();
  EXPECT_EQ(cars().GetOwnedCarIndices(), (std::vector<int>{0, 3})) << "rebuilt from the device";
}

TEST_F(CarManagerTest, BuyingACarOutsideTheCatalogueChangesNothing) {
  CountUpdates();
  for (int id : {-1, 21}) {
    auto bought = cars().BuyCar(id);
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_FALSE(bought.GetResult()) << id;
  }
  EXPECT_EQ(log().Count(LogType::Error), 2);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(OldApi::UnlockedVehicles().empty());
}

TEST_F(CarManagerTest, NamesResolveToTheFirstMatchingRow) {
  test::UseCatalogue(dataDir(), R"({"cars":[{"playerCar":"Twin"},{"playerCar":"Solo"},{"playerCar":"Twin"}]})");
  cars().SyncCars(std::vector<PlayerCarInfo>{{2, "Twin", true, ""}});
  // The entry belongs to row 2, but the name leads to row 0, which has none, so ownership by name
  // is false.
  EXPECT_EQ(cars().GetCarId("Twin"), 0);
  EXPECT_FALSE(cars().IsOwned("Twin")) << "only the first row counts";
  EXPECT_EQ(cars().GetTuningJson("Twin"), std::nullopt);
  EXPECT_EQ(cars().GetCarId("Nope"), -1);
  EXPECT_FALSE(cars().IsOwned("Nope"));

  (void)cars().BuyCar(0).GetResult();
  EXPECT_TRUE(cars().IsOwned("Twin"));
  EXPECT_EQ(cars().GetOwnedCarIndices(), (std::vector<int>{0, 2})) << "rows sharing a name share the key";
}

TEST_F(CarManagerTest, ServerListReplacesTheTableLaterDuplicateWins) {
  (void)cars().BuyCar(1).GetResult();
  CountUpdates();
  cars().SyncCars(std::vector<PlayerCarInfo>{
      {5, "M4_F82", true, "{\"a\":1}"}, {7, "IS24", false, ""}, {5, "M4_F82", false, "{\"b\":2}"}});
  EXPECT_EQ(updates, 1);
  ASSERT_EQ(cars().Cars().size(), 2u);
  EXPECT_FALSE(cars().IsOwned(1)) << "the local entry is gone";
  // The second entry for 5 replaces the first as a whole, both its owned flag and its tuning.
  EXPECT_EQ(cars().GetCarInfo(5), (PlayerCarInfo{5, "M4_F82", false, "{\"b\":2}"}));
  EXPECT_FALSE(cars().IsOwned(7)) << "an entry that is not owned";
  EXPECT_TRUE(cars().GetOwnedCarIndices().empty());

  cars().UpdateCarInfo(9, true, "{}");
  EXPECT_EQ(updates, 1) << "no entry, nothing happens";
  EXPECT_EQ(cars().GetCarInfo(9), std::nullopt);
  // 7 has an entry, so its flag and tuning change in place and listeners hear of it.
  cars().UpdateCarInfo(7, true, "{\"c\":3}");
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(cars().IsOwned("IS24"));
  EXPECT_EQ(cars().GetTuningJson(7), "{\"c\":3}");
}

}  // namespace
