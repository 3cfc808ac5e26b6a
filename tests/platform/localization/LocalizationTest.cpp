/*
 * Checks how the startup locale is chosen, how phrases and whole tables resolve in the selected
 * locale, and what an unknown key or table gives. The selected locale is state shared through
 * LocalizationSettings and read at each lookup, so an existing phrase changes its text after a
 * switch. The tests that compare texts expect to begin in English and switch to Russian, the
 * second available locale.
 */
#include "engine/localization/LocalizationSettings.h"

#include <gtest/gtest.h>

#include "engine/tasks/AsyncTask.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizedPhrase.h"
#include "support/EngineTest.h"

using engine::LocalizationSettings;
using engine::LocalizedPhrase;

namespace {
class LocalizationTest : public test::EngineTest {};
}  // namespace

TEST_F(LocalizationTest, StartupLocaleFollowsTheSettingOrTheSystem) {
  struct Case {
    // -1 follows the system, while 0 and 1 pick English and Russian by index. The setting wins
    // over the system: {1, "en"} gives ru.
    int language;
    const char* system;
    const char* expected;
  } cases[] = {
      {-1, "en", "en"},
      {-1, "ru-RU", "ru"},
      {-1, "de", "en"},  // not translated: English
      {1, "en", "ru"},
      {0, "ru", "en"},
      {7, "ru", "ru"},  // out of range: as if following the system
  };
  for (const auto& c : cases) {
    // The order matters: restart first, then store the setting and the system code, and only then
    // ask for the locale, so that the startup choice sees both.
    Restart();
    engine::PlayerPrefs::SetInt("Language", c.language);
    LocalizationSettings::SetSystemLocaleCode(c.system);
    auto locale = LocalizationSettings::SelectedLocale();
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->code, c.expected) << c.language << " " << c.system;
  }
  EXPECT_EQ(LocalizationSettings::StartupSelectors()[1].kind, engine::LocaleSelector::Kind::SystemLocale);
}

TEST_F(LocalizationTest, PhrasesResolveInTheSelectedLocaleWithArguments) {
  LocalizedPhrase close("Texts", "Close");
  EXPECT_EQ(close.GetLocalizedString(), "Close");
  int changes = 0;
  LocalizationSettings::SelectedLocaleChanged().AddHandler([&](const engine::Locale&) { ++changes; });
  LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales()[1]);
  // The handler has already run when SetSelectedLocale returns, so the count can be checked at
  // once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(close.GetLocalizedString(), "Закрыть");
  LocalizedPhrase player("Texts", "Player number");
  // Arguments passed in the call fill the placeholder for that lookup; a call without any uses the
  // phrase's Arguments field, as with 7 below.
  EXPECT_EQ(player.GetLocalizedString(42), "Игрок 42");
  player.Arguments = {7};
  EXPECT_EQ(player.GetLocalizedString(), "Игрок 7");
  EXPECT_EQ(LocalizationSettings::IndexOf({"ru", ""}), 1);
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndWarns) {
  // The key itself is the fallback text, so a missing translation stays visible on screen, and the
  // log names the key.
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Texts", "No such entry"), "No such entry");
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "No such entry"));
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("../config/settings", "x"), "x") << "no path out of the folder";
}

TEST_F(LocalizationTest, AsynchronousGetCompletesAtOnce) {
  LocalizedPhrase phrase("Texts", "Region unreachable");
  auto task = phrase.GetLocalizedStringAsync();
  // Asserted before GetResult, since the test never waits for the task.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.GetResult(), phrase.GetLocalizedString());
}

TEST_F(LocalizationTest, TableEntriesComeInTableOrderInTheSelectedLocale) {
  auto english = LocalizationSettings::GetTableEntriesAsync("Texts");
  ASSERT_TRUE(english.IsCompleted());
  auto texts = english.GetResult();
  // Stops the test here if the table is too short, before texts[1] would read past the end.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Close");
  LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales()[1]);
  auto russian = LocalizationSettings::GetTableEntriesAsync("Texts");
  EXPECT_EQ(russian.GetResult()[1], "Закрыть");
  // An unknown table, or a name that is a path out of the folder, gives a finished task with an
  // empty list, not an error.
  EXPECT_TRUE(LocalizationSettings::GetTableEntriesAsync("No such table").GetResult().empty());
  EXPECT_TRUE(LocalizationSettings::GetTableEntriesAsync("../config/settings").GetResult().empty());
}
