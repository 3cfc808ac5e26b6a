/*
 * Checks that a hex secret is read from the settings only when it has exactly the right number of
 * hex digits, and that a refusal logs the setting's name but never its value.
 */
#include "engine/data/SecretSetting.h"

#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "engine/core/LogCapture.h"

namespace {

using SecretSettingTest = DataTest;

TEST_F(SecretSettingTest, AnUnfitValueIsReportedByNameOnly) {
  const struct {
    const char* settings;
    bool read;
  } cases[] = {
      {R"({"game.secret": "00FFa1b2"})", true},
      {R"({"game.secret": "00FFa1"})", false},
      {R"({"game.secret": "00FFa1b2c3"})", false},
      {R"({"game.secret": "zz-hush-"})", false},
      {R"({})", false},
  };
  for (const auto& c : cases) {
    // Each case starts afresh, so the settings file written next is the one that is read.
    Restart();
    WriteFile(dir_ / "config" / "settings.json", c.settings);
    engine::LogCapture log;
    // Four bytes need eight digits: six and ten are refused, and so are eight characters that are
    // not hex.
    auto bytes = engine::ReadHexSecret<4>("Owner", "game.secret", "nothing works");
    EXPECT_EQ(bytes.has_value(), c.read) << c.settings;
    if (c.read) {
      EXPECT_EQ(*bytes, (std::array<std::uint8_t, 4>{0x00, 0xFF, 0xA1, 0xB2}));
      EXPECT_EQ(log.Entries().size(), 0u);
      continue;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "[Owner] The setting \"game.secret\" is missing or is not 8 hex digits; nothing works."))
        << c.settings;
    // "00FFa1" also begins the ten-digit value, so this one search covers both wrong lengths.
    for (const char* secret : {"00FFa1", "zz-hush-"}) EXPECT_FALSE(log.Contains(secret)) << c.settings;
  }
}

}  // namespace
