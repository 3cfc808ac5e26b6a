/*
 * Follows the driven distance from a run in kilometres to the whole metres kept in encrypted
 * preferences and back to a total in kilometres. The tests share the stored key, which some of
 * them write directly to begin from a chosen total. Further cases cover the limit, the estimate
 * made for players without a stored total, the units setting and lookups in the map list.
 */
#include "account/DistanceProgress.h"

#include <gtest/gtest.h>

#include "account/OldApi.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "race/MapList.h"
#include "support/EngineTest.h"
#include "support/PlayerCarsTestSupport.h"

using engine::EncryptedPrefs;

namespace {

class DistanceProgressTest : public test::EngineTest {
 protected:
  // The default of -1 tells a missing key from a stored total of 0.
  int Stored() const { return EncryptedPrefs::GetInt(DistanceProgress::Key, -1); }
};

// Cars 1 and 2 cost 25,700 + 51,400 = 77,100, the sum the estimate starts from. The free car and
// the unbought one at 90,000 must add nothing.
constexpr const char* kTwoBoughtCars = R"({"vehicleFolder":"Vehicles","vehicleFolderNetplay":"VehiclesNetplay","cars":[
  {"playerCar":"Free","unlocked":true,"price":0},
  {"playerCar":"Cheap","unlocked":false,"price":25700},
  {"playerCar":"Dear","unlocked":false,"price":51400},
  {"playerCar":"NotBought","unlocked":false,"price":90000}]})";

TEST_F(DistanceProgressTest, AddsRunsInMetresRoundedHalfToEvenAndRaisesOnlyOnGrowth) {
  int raised = 0;
  DistanceProgress::OnTotalChanged.AddHandler([&] { ++raised; });
  DistanceProgress::AddKm(0.0025f);  // 2.5 m
  EXPECT_EQ(Stored(), 2);
  // The expected 4 shows that the fraction survives between runs: 2.5 + 1 = 3.5 rounds to 4,
  // whereas adding 1 to the stored 2 would give 3.
  DistanceProgress::AddKm(0.001f);  // 3.5 m
  EXPECT_EQ(Stored(), 4);
  EXPECT_EQ(raised, 2);
  // Zero and negative runs change neither the total nor the event count.
  DistanceProgress::AddKm(0);
  DistanceProgress::AddKm(-1);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(Stored(), 4);
  Restart();  // written through and flushed at once
  EXPECT_NEAR(DistanceProgress::TotalKm(), 0.004f, 1e-6f);
}

TEST_F(DistanceProgressTest, TheTotalStopsAtTwoBillionMetres) {
  EncryptedPrefs::SetInt(DistanceProgress::Key, 1999999000);
  // 1,999,999,000 + 5,000 would pass the limit by 4,000. The next run, 1e12 metres, would not even
  // fit in an int.
  DistanceProgress::AddKm(5);
  EXPECT_EQ(Stored(), 2000000000);
  DistanceProgress::AddKm(1e9f);
  EXPECT_EQ(Stored(), 2000000000);
  EXPECT_FLOAT_EQ(DistanceProgress::TotalKm(), 2e6f);
}

TEST_F(DistanceProgressTest, OldPlayersGetAnEstimateFromTheCarsTheyBought) {
  struct Case {
    int stored;
    float km;
  };
  // Below 100 m counts as no total: 77,100 $ / 257 x 0.6 = 180 km; 100 m stays.
  for (Case c : {Case{0, 180}, Case{99, 180}, Case{100, 0.1f}, Case{200000, 200}}) {
    Restart();
    test::UseCatalogue(dataDir(), kTwoBoughtCars);
    OldApi::UnlockVehice(1);
    OldApi::UnlockVehice(2);
    EncryptedPrefs::SetInt(DistanceProgress::Key, c.stored);
    int raised = 0;
    DistanceProgress::OnTotalChanged.AddHandler([&] { ++raised; });
    EXPECT_NEAR(DistanceProgress::TotalKm(), c.km, 1e-3f) << c.stored;
    // Handing out the estimate is not growth from a run, so listeners hear nothing even though the
    // total has just been written.
    EXPECT_EQ(raised, 0);
    if (c.km == 180) {
      EXPECT_EQ(Stored(), 180000);
      EXPECT_TRUE(log().Contains("Distance estimated from 77100 $ earned before the counter: 180.0 km."));
    }
  }
}

TEST_F(DistanceProgressTest, UnitsSettingSwitchesToMiles) {
  EXPECT_FALSE(DistanceProgress::IsImperial());
  engine::PlayerPrefs::SetInt("Units", 1);
  EXPECT_TRUE(DistanceProgress::IsImperial());
}

TEST(MapListTest, GetByNameFindsTheLastExactMatch) {
  MapList list;
  // The mode numbers tell the entries apart: "Coast" must give 3, the later of its two entries,
  // and "coast" must give 2 because case matters.
  list.maps = {{"Coast", 1, "", "Texts", "a"}, {"coast", 2, "", "Texts", "b"}, {"Coast", 3, "", "Texts", "c"}};
  ASSERT_TRUE(list.GetByName("Coast"));
  EXPECT_EQ(list.GetByName("Coast")->mode, 3);
  EXPECT_EQ(list.GetByName("coast")->mode, 2);
  EXPECT_FALSE(list.GetByName("Coast "));
  EXPECT_FALSE(list.GetByName(""));
}

TEST_F(DistanceProgressTest, TheShippedMapListHasAMapForEveryMode) {
  auto list = MapList::Instance();
  ASSERT_TRUE(list);
  for (int mode = 0; mode <= 4; ++mode) {
    bool found = false;
    for (const auto& map : list->maps) found = found || map.mode == mode;
    EXPECT_TRUE(found) << mode;
  }
}

}  // namespace
