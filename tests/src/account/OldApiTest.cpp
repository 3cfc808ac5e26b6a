/*
 * Exercises the balance, the crash count and car ownership through the old account calls and
 * compares them with the raw preference keys beneath. Reads fall back to defaults without storing
 * them, while changes are written as default or stored value plus the amount. Ownership has no
 * list of its own: it is worked out from which keys exist, so writing or removing a key directly
 * changes it too.
 */
#include "account/OldApi.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "support/EngineTest.h"

namespace {

using engine::EncryptedPrefs;
using engine::LogType;

class OldApiTest : public test::EngineTest {};

TEST_F(OldApiTest, FreshInstallReadsDefaultsAndAddsFromThem) {
  EXPECT_EQ(OldApi::GetCurrency(), 5000);
  EXPECT_EQ(OldApi::CrashCount(), 0);
  EXPECT_FALSE(EncryptedPrefs::HasKey("Currency")) << "reading writes nothing";
  EXPECT_TRUE(OldApi::UnlockedVehicles().empty());

  OldApi::AddCurrency(-5000);
  // Reading with -1 as the default proves that a real 0 was stored: the 5,000 default minus 5,000.
  EXPECT_EQ(EncryptedPrefs::GetInt("Currency", -1), 0);
  OldApi::AddCurrency(-250);
  EXPECT_EQ(OldApi::GetCurrency(), -250) << "the store does not refuse a negative balance";

  OldApi::AddCrashCount();
  OldApi::AddCrashCount();
  EXPECT_EQ(EncryptedPrefs::GetInt("CrashCount", -1), 2);
}

TEST_F(OldApiTest, BalanceHoldsAtTheLimitsInsteadOfWrapping) {
  // The untouched balance counts as 5,000, so this addition already passes the upper limit and
  // must stop there.
  OldApi::AddCurrency(std::numeric_limits<int>::max());
  EXPECT_EQ(OldApi::GetCurrency(), std::numeric_limits<int>::max());
  OldApi::AddCurrency(1);
  EXPECT_EQ(OldApi::GetCurrency(), std::numeric_limits<int>::max());

  // Starts 10 above the lowest int, so taking away 100 would wrap to a large positive balance
  // without the clamp.
  EncryptedPrefs::SetInt("Currency", std::numeric_limits<int>::min() + 10);
  OldApi::AddCurrency(-100);
  EXPECT_EQ(OldApi::GetCurrency(), std::numeric_limits<int>::min());
}

TEST_F(OldApiTest, OwnershipIsThePresenceOfTheOwnedKey) {
  OldApi::UnlockVehice(5);
  OldApi::UnlockVehice(1);
  EXPECT_EQ(EncryptedPrefs::GetInt("M4_F82Owned", -1), 1);
  EXPECT_EQ(OldApi::UnlockedVehicles(), (std::vector<int>{1, 5})) << "ascending, whatever the buying order";

  EncryptedPrefs::SetInt("CamryOwned", 0);
  EXPECT_TRUE(OldApi::OwnedVehicle(2)) << "any value counts, even 0";
  EXPECT_TRUE(OldApi::OwnedVehicle("Camry"));
  EXPECT_FALSE(OldApi::OwnedVehicle("Cam")) << "names compare exactly";
  EXPECT_FALSE(OldApi::OwnedVehicle(3));

  OldApi::LockVehice(5);
  EXPECT_FALSE(EncryptedPrefs::HasKey("M4_F82Owned"));
  EXPECT_EQ(OldApi::UnlockedVehicles(), (std::vector<int>{1, 2}));

  // The keys are saved before the restart, so the list read afterwards comes from what was stored.
  engine::PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(OldApi::UnlockedVehicles(), (std::vector<int>{1, 2})) << "kept by the device";
}

TEST_F(OldApiTest, IndicesOutsideTheCatalogueChangeNothing) {
  for (int index : {-1, 21, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_FALSE(OldApi::OwnedVehicle(index)) << index;
    // Cleared after the ownership query, so the count of 2 belongs to the unlock and lock calls
    // alone.
    log().Clear();
    OldApi::UnlockVehice(index);
    OldApi::LockVehice(index);
    EXPECT_EQ(log().Count(LogType::Error), 2) << index;
  }
  EXPECT_TRUE(OldApi::UnlockedVehicles().empty());
  // Looks for the key that an empty car name joined to the suffix would have left behind.
  EXPECT_FALSE(EncryptedPrefs::HasKey("Owned"));
  EXPECT_FALSE(OldApi::OwnedVehicle("NoSuchCar"));
}

}  // namespace
