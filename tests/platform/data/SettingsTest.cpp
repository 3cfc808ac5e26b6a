/*
 * Checks the settings lookup: the values shipped with the program, the merge of a settings file in
 * the data folder over the one in the assets folder, and the handling of a file that does not
 * parse. Values come back as optional text, empty when the name is unknown.
 */
#include "engine/data/Settings.h"

#include "DataTestFixture.h"
#include "engine/core/LogCapture.h"

using engine::Settings;

namespace {

class SettingsTest : public DataTest {};

TEST_F(SettingsTest, ShippedDefaultsHoldTheStoredRecordCipher) {
  // Records on players' devices were enciphered with these values.
  EXPECT_EQ(Settings::Get("tuning.cipherKey"), "7c1e5a093fb2d4680e6c3a71b95f2d08c4e7a13b6f0d59e2817ac3f4b60d9e25");
  EXPECT_EQ(Settings::Get("tuning.cipherIv"), "e83a0f5c21b7d9467a2c5e0b13f8d6a4");
  // Only lengths are compared here, so a failure prints a number and not the value.
  EXPECT_EQ(Settings::Get("encryptedPrefs.key")->size(), 64u);
  EXPECT_EQ(Settings::Get("analytics.apiKey")->size(), 36u);
  EXPECT_EQ(Settings::Get("server.placeholderToken")->size(), 15u);
  EXPECT_TRUE(Settings::Get("signIn.googleWebClientId"));
}

TEST_F(SettingsTest, TheDataFolderOverridesKeyByKey) {
  auto assets = dir_ / "assets";
  engine::DataPaths::SetAssetsDir(assets);
  // The two files share only "b", where the data folder wins; "a" and "c" each come from one file.
  // Numbers and booleans are returned as their JSON text, while an object counts as no value.
  WriteFile(assets / "config" / "settings.json", R"({"a": "shipped", "b": "shipped", "n": 3, "flag": true, "obj": {}})");
  WriteFile(dir_ / "config" / "settings.json", R"({"b": "local", "c": "local"})");
  EXPECT_EQ(Settings::Get("a"), "shipped");
  EXPECT_EQ(Settings::Get("b"), "local");
  EXPECT_EQ(Settings::Get("c"), "local");
  EXPECT_EQ(Settings::Get("n"), "3");
  EXPECT_EQ(Settings::Get("flag"), "true");
  EXPECT_EQ(Settings::Get("obj"), std::nullopt);
  EXPECT_EQ(Settings::Get("missing"), std::nullopt);
  EXPECT_EQ(Settings::GetOr("missing", "fallback"), "fallback");
  EXPECT_EQ(Settings::GetOr("a", "fallback"), "shipped");
}

TEST_F(SettingsTest, ABrokenOverrideIsReportedWithoutItsContents) {
  auto assets = dir_ / "assets";
  engine::DataPaths::SetAssetsDir(assets);
  WriteFile(assets / "config" / "settings.json", R"({"api": "shipped-value"})");
  // The closing brace is left out, so the whole override is dropped and "api" falls back to the
  // shipped value.
  WriteFile(dir_ / "config" / "settings.json", R"({"api": "local-secret-value")");
  engine::LogCapture log;
  EXPECT_EQ(Settings::Get("api"), "shipped-value");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "config/settings.json is not a JSON object"));
  // The word occurs only in the broken file's value, so finding it would mean the log had quoted
  // the contents.
  EXPECT_FALSE(log.Contains("secret"));
  EXPECT_FALSE(log.Contains("shipped-value"));
}

}  // namespace
