/*
 * Runs the move of a device's old local account to the backend and checks what arrives, what is
 * left alone and when the DataMigrated flag is set. SetUp prepares a local account and an empty
 * backend one; Migrate then runs the manager to its end. The flag decides whether a later run
 * tries again: it becomes 1 after an upload or when the backend already holds data, and stays 0
 * after a failure.
 */
#include "backend/MigrationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BackendTestSupport.h"
#include "account/OldApi.h"
#include "backend/MigrationDataHelper.h"
#include "backend/TuningData.h"
#include "community/Nickname.h"
#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "support/PlayerCarsTestSupport.h"

namespace {

using engine::EncryptedPrefs;
using engine::LogType;
using engine::PlayerPrefs;

class MigrationManagerTest : public backendtest::BackendTest {
 protected:
  /// A device with 7000 money, the Camry (tuned) and the RS7 (never tuned), and an empty backend.
  void SetUp() override {
    BackendTest::SetUp();
    // Brings the local money to the 7000 the tests expect.
    OldApi::AddCurrency(2000);
    OldApi::AddCrashCount();
    OldApi::UnlockVehice(2);
    OldApi::UnlockVehice(13);
    MigrationDataHelper::Save("CAMRY75_tuning", camryTuning);
    PlayerPrefs::SetString("Nickname", "LocalHero");
    SignIn();
    // The backend's starting player has money and cars, and a migration is skipped for such an
    // account.
    server().Reset();
  }
  // For runs expected to finish normally. Tests that expect a fault keep the task and look at its
  // Status() instead of taking its result.
  void Migrate() { Await(MigrationManager::Instance()->MigrateIfNeeded()); }
  int flag() { return EncryptedPrefs::GetInt("DataMigrated", 0); }
  // The server logs this for requests that got past its token check, so a request refused for its
  // token does not show here.
  bool askedBackend() { return log().Contains("<color=cyan>Server: </color>"); }

  TuningData camryTuning{{{"Wheels", R"({"size":18})"}, {"Paint", "red"}}};
};

TEST_F(MigrationManagerTest, AnEmptyBackendAccountReceivesTheLocalAccountOnce) {
  Migrate();
  EXPECT_TRUE(log().Contains(LogType::Log, "Migration successful."));
  EXPECT_EQ(flag(), 1);
  const auto& backend = server().playerData;
  EXPECT_EQ(backend.money, 7000);
  EXPECT_EQ(backend.nickname, "LocalHero");
  EXPECT_EQ(backend.crashCount, 14) << "the backend keeps its own count";
  EXPECT_TRUE(backend.cars[2].isOwned);
  EXPECT_EQ(backend.cars[2].tuningJSON, camryTuning.ToJson());
  EXPECT_TRUE(backend.cars[13].isOwned);
  EXPECT_EQ(backend.cars[13].tuningJSON, "{}") << "no stored record";
  EXPECT_FALSE(backend.cars[0].isOwned);
  EXPECT_EQ(OldApi::GetCurrency(), 7000) << "the local store stays as it was";

  // With the backend empty again a second upload would be possible, so the balance staying at 0
  // shows that the flag stopped it.
  log().Clear();
  server().Reset();
  Migrate();
  EXPECT_TRUE(log().Contains(LogType::Log, "Data already migrated."));
  EXPECT_FALSE(askedBackend()) << "a second run asks the backend nothing";
  EXPECT_EQ(server().playerData.money, 0);
}

// Either money or a single owned car makes the account count as filled. The run still sets the
// flag, so the question is settled for later sign-ins.
TEST_F(MigrationManagerTest, ABackendAccountWithDataIsNeverOverwritten) {
  for (bool money : {true, false}) {
    // The second pass needs the flag unset again; otherwise it would stop at "Data already
    // migrated." before looking at the account.
    Restart();
    SignIn();
    server().Reset();
    if (money) server().playerData.money = 1;
    if (!money) server().playerData.cars[4].isOwned = true;
    Migrate();
    EXPECT_TRUE(log().Contains(LogType::Log, "Account already has data, skipping migration to avoid overwrite."));
    EXPECT_EQ(flag(), 1);
    EXPECT_FALSE(server().playerData.cars[2].isOwned) << "nothing uploaded";
    log().Clear();
  }
}

TEST_F(MigrationManagerTest, FailuresLeaveTheFlagForTheNextSignIn) {
  ASSERT_TRUE(auth().HandleAuthResponse(R"({"token":"expired","user":{}})"));
  Migrate();
  EXPECT_TRUE(log().Contains(LogType::Error, "Failed to get player data for migration check."));
  EXPECT_EQ(flag(), 0);

  SignIn();
  auto task = MigrationManager::Instance()->MigrateIfNeeded();
  // Stops between the check and the upload. The check has seen an empty account, so the money
  // added next is met by player/migrate, which refuses. Added earlier, it would have led to the
  // skip that sets the flag to 1.
  harness.StepUntil([&] { return log().Contains("<color=cyan>Server: </color> player/data/full"); });
  server().playerData.money = 5;  // the account filled up before the upload arrived
  RunUntilDone(task);
  EXPECT_TRUE(log().Contains(LogType::Error, "Migration failed."));
  EXPECT_EQ(flag(), 0);
  EXPECT_EQ(server().playerData.nickname, "DummyPlayer");
}

// A record that cannot be read differs from a missing one: it faults the task instead of uploading
// "{}" for the Camry, and the money does not move either.
TEST_F(MigrationManagerTest, AnUnreadableStoredRecordStopsTheMigration) {
  PlayerPrefs::SetString("CAMRY75_tuning", "not base64!");
  auto task = MigrationManager::Instance()->MigrateIfNeeded();
  RunUntilDone(task);
  EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
  EXPECT_EQ(flag(), 0);
  EXPECT_EQ(server().playerData.money, 0);
}

TEST_F(MigrationManagerTest, BadCipherSettingsStopTheMigrationInsteadOfUploadingEmptyTuning) {
  // Keeps the local account, with the Camry's stored record, for the run after the restart.
  PlayerPrefs::Save();
  std::filesystem::create_directories(dataDir() / "config");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // restart. The key has 8 hex digits, or 4 bytes, where AES-256 needs 32.
  std::ofstream(dataDir() / "config" / "settings.json") << R"({"tuning.cipherKey": "0123abcd"})";
  Restart();
  SignIn();
  server().Reset();
  auto task = MigrationManager::Instance()->MigrateIfNeeded();
  RunUntilDone(task);
  EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
  EXPECT_EQ(flag(), 0) << "tried again at a later sign-in";
  EXPECT_FALSE(server().playerData.cars[2].isOwned) << "nothing uploaded";
}

TEST_F(MigrationManagerTest, LocalTuningOfCarsWithoutARecord) {
  EXPECT_EQ(MigrationManager::LocalTuningJson(-1), "{}");
  EXPECT_EQ(MigrationManager::LocalTuningJson(999), "{}");
  EXPECT_EQ(MigrationManager::LocalTuningJson(2), camryTuning.ToJson());
  EXPECT_EQ(MigrationManager::LocalTuningJson(0), "{}");
  EXPECT_EQ(MigrationManager::SaveName("M5_F90"), "M5F90DOREST");
  EXPECT_EQ(MigrationManager::SaveName("Unknown"), "");

  test::UseCatalogue(dataDir(), R"({"cars":[{"playerCar":"Prototype"},{"playerCar":"Camry"}]})");
  Restart();
  test::UseCatalogue(dataDir(), R"({"cars":[{"playerCar":"Prototype"},{"playerCar":"Camry"}]})");
  // Stored under the template's name, which has no save name. The result "{}" below shows that the
  // lookup goes through the save name and does not touch this unreadable text.
  PlayerPrefs::SetString("Prototype_tuning", "x");
  // Ids follow the catalogue's order, so here 0 is Prototype and 1 is Camry.
  OldApi::UnlockVehice(0);
  OldApi::UnlockVehice(1);
  MigrationData data = MigrationManager::CollectLocalData();
  ASSERT_EQ(data.cars.size(), 2u);
  EXPECT_EQ(data.cars[0], (MigrationCarInfo{"Prototype", "{}"})) << "a template without a save name";
  EXPECT_EQ(data.cars[1].carName, "Camry");
  EXPECT_EQ(data.nickname, Moderation::Nickname::Saved());
}

// Signing in starts the migration by itself, and it has finished by the time the sign-in task
// completes.
TEST_F(MigrationManagerTest, ASignInMigratesOnce) {
  EXPECT_TRUE(Await(auth().SignInGuest()));
  EXPECT_EQ(server().playerData.money, 7000);
  EXPECT_EQ(flag(), 1);
  log().Clear();
  EXPECT_TRUE(Await(auth().SignInGuest()));
  EXPECT_TRUE(log().Contains(LogType::Log, "Data already migrated."));
}

}  // namespace
