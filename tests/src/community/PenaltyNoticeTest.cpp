/*
 * Checks how penalty and kick notices are worded, timed and handed to the popup. Before each case
 * the fixture writes a small text table under dataDir() and points the assets there, so expected
 * strings are built from that table and not from the real wording. StartPenalty() feeds reports
 * into ReceivedReports, PenaltyNotice turns the stored penalty into a popup, and Shown() reads
 * that popup back for comparison. The cases share the saved report record, the single Popup
 * instance and the selected locale. The last case leaves the test table out and checks the real
 * tables for the keys and slots.
 */
#include "community/PenaltyNotice.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "community/Nickname.h"
#include "community/PlayerId.h"
#include "community/ReceivedReports.h"
#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataPaths.h"
#include "engine/localization/LocalizationSettings.h"
#include "ui/Popup.h"
#include "ModerationTest.h"

namespace {

using engine::Culture;
using engine::LocalizationSettings;
using Moderation::Nickname;
using Moderation::PenaltyNotice;
using Moderation::ReceivedReports;
using Moderation::ReportCounter;
using PopupSystem::Popup;

// Every key the notices and the placeholder read.
const char* const kKeys[] = {"Penalty chat title", "Penalty chat text",     "Penalty nickname title",
                             "Penalty nickname text", "Penalty room title", "Penalty room text",
                             "Penalty ladder",     "Close",                 "Kicked title",
                             "Kicked text",        "Player number"};

// The notices read from a table of the test's own, so the cases pin the formatting, not the wording.
class PenaltyNoticeTest : public test::ModerationTest {
 protected:
  // The table is laid over whatever the base set-up has prepared, so the base has to run first.
  void SetUp() override {
    ModerationTest::SetUp();
    UseTestTexts();
  }

  // Called again after Restart() by the case that goes on to show notices in a later session.
  void UseTestTexts() {
    namespace fs = std::filesystem;
    const fs::path assets = dataDir() / "assets";
    fs::create_directories(assets / "localization");
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete on disk before SetAssetsDir() points at them.
    std::ofstream(assets / "localization" / "Locales.json") << R"([{"code": "en", "name": "English"}])";
    // In the penalty texts {0} takes the end time; {1}, found only in the nickname text, takes the
    // placeholder name.
    std::ofstream(assets / "localization" / "Texts.en.json") << R"({
      "Penalty chat title": "T-chat", "Penalty chat text": "chat until {0}",
      "Penalty nickname title": "T-nick", "Penalty nickname text": "nick until {0} as {1}",
      "Penalty room title": "T-room", "Penalty room text": "rooms until {0}",
      "Penalty ladder": "ladder", "Close": "X", "Kicked title": "T-kick", "Kicked text": "kicked",
      "Player number": "P-{0}"
    })";
    engine::DataPaths::SetAssetsDir(assets);
  }

  static Popup* MakePopup() { return engine::GameObject::Create("Popup")->AddComponent<Popup>(); }

  // Three reports from strangers in three visits: a penalty of that kind from now on.
  static void StartPenalty(ReportCounter counter) {
    // Each reporter comes with a visit of their own ("visit r1" and so on), because a reporter
    // counts once and a visit gives at most one strike. Sharing either would leave fewer than the
    // three strikes a penalty needs.
    for (const char* reporter : {"r1", "r2", "r3"}) {
      ReceivedReports::Receive(counter, reporter, std::string("visit ") + reporter, {});
    }
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(ReceivedReports::IsPenalized(counter));
  }

  // Builds the expected time with the same formatter and the stored end, so the cases do not
  // depend on the clock or the locale.
  static std::string End(ReportCounter counter) {
    return PenaltyNotice::FormatTime(ReceivedReports::PenaltyEnd(counter));
  }

  // The popup on screen, as title, description and button labels; each button must only close.
  static PenaltyNotice::Content Shown(const Popup* popup) {
    const PopupSystem::PopupData* data = popup->currentPopup();
    // With no popup the content is empty, so a comparison with a real notice fails instead of
    // crashing.
    if (!data) return {};
    PenaltyNotice::Content content{data->title, data->description, {}};
    for (const auto& button : data->buttons) {
      EXPECT_FALSE(button.onClick) << "a notice button only closes the popup";
      content.buttons.push_back(button.title);
    }
    EXPECT_FALSE(data->CompletionSource.has_value());
    EXPECT_TRUE(data->reward.empty());
    return content;
  }
};

TEST_F(PenaltyNoticeTest, FormatTimeUsesTheCulturesShortPattern) {
  // 2024-03-05 14:07:00 UTC
  constexpr int64_t instant = 1709647620;
  struct Case {
    const Culture& culture;
    const char* zone;
    const char* expected;
  };
  // The same instant in three zones: 14:07 UTC is 17:07 in Moscow (UTC+3) and 23:07 in Tokyo
  // (UTC+9). English writes a 12-hour time without leading zeros, while the invariant culture pads
  // the month and day and uses 24 hours.
  const Case cases[] = {
      {*Culture::Find("en"), "UTC", "3/5/2024 2:07 PM"},
      {*Culture::Find("ru"), "Europe/Moscow", "05.03.2024 17:07"},
      {Culture::Invariant(), "Asia/Tokyo", "03/05/2024 23:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(PenaltyNotice::FormatTime(instant, c.culture, c.zone), c.expected) << c.zone;
}

TEST_F(PenaltyNoticeTest, FormatTimeFollowsTheSelectedLocale) {
  constexpr int64_t instant = 1709647620;
  const Culture& russian = *Culture::Find("ru-RU");
  // The one-argument form takes its culture from the selected locale: plain "ru" has to give the
  // same text as the culture found under "ru-RU".
  LocalizationSettings::SetSelectedLocale({"ru", "ru"});
  EXPECT_EQ(PenaltyNotice::FormatTime(instant), PenaltyNotice::FormatTime(instant, russian, ""));
  LocalizationSettings::SetSelectedLocale({"en", "en"});
  EXPECT_EQ(PenaltyNotice::FormatTime(instant), PenaltyNotice::FormatTime(instant, *Culture::Find("en-US"), ""));
  // A locale without a culture of its own falls back to the current one.
  Culture::SetCurrent(russian);
  // English was selected last, so Russian text here can only come from the current culture and not
  // from a selection that stuck.
  for (const char* code : {"", "pt-BR"}) {
    LocalizationSettings::SetSelectedLocale({code, "none"});
    EXPECT_EQ(PenaltyNotice::FormatTime(instant), PenaltyNotice::FormatTime(instant, russian, "")) << code;
  }
}

TEST_F(PenaltyNoticeTest, TextReadsTheTableAndFallsBackToTheKey) {
  EXPECT_EQ(PenaltyNotice::Text("Kicked title"), "T-kick");
  // A missing entry shows its own key to the player and leaves a warning that names the key.
  EXPECT_EQ(PenaltyNotice::Text("No such entry"), "No such entry");
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "No such entry"));
}

TEST_F(PenaltyNoticeTest, ContentByKind) {
  // Only the nickname counter is penalized. The chat and room contents are still complete, since
  // PenaltyContent() does not ask whether a penalty runs.
  StartPenalty(ReportCounter::Nickname);
  const std::string placeholder = "P-" + std::to_string(Nickname::Number(Moderation::PlayerId::Local()));
  // Pins the placeholder first, so a mismatch in the nickname text below points to the notice and
  // not to the name.
  ASSERT_EQ(Nickname::Placeholder(), placeholder);
  const struct {
    ReportCounter counter;
    std::string title;
    std::string text;
  } cases[] = {
      {ReportCounter::Chat, "T-chat", "chat until " + End(ReportCounter::Chat)},
      {ReportCounter::Nickname, "T-nick", "nick until " + End(ReportCounter::Nickname) + " as " + placeholder},
      {ReportCounter::RoomName, "T-room", "rooms until " + End(ReportCounter::RoomName)},
  };
  for (const auto& c : cases) {
    // The ladder text follows each of the three kinds as a paragraph of its own, and the single
    // button takes its label from "Close".
    EXPECT_EQ(PenaltyNotice::PenaltyContent(c.counter),
              (PenaltyNotice::Content{c.title, c.text + "\n\nladder", {"X"}}))
        << c.title;
  }
  EXPECT_EQ(PenaltyNotice::KickedContent(), (PenaltyNotice::Content{"T-kick", "kicked", {"X"}}));
}

TEST_F(PenaltyNoticeTest, ShowQueuesThePenaltyPopupAndMarksItShown) {
  Popup* popup = MakePopup();
  StartPenalty(ReportCounter::Nickname);
  ASSERT_TRUE(ReceivedReports::NoticePending(ReportCounter::Nickname));

  PenaltyNotice::Show(ReportCounter::Nickname);
  EXPECT_EQ(Shown(popup), PenaltyNotice::PenaltyContent(ReportCounter::Nickname));
  // The notice went straight on screen; queuedCount() counts only the popups waiting behind it.
  EXPECT_EQ(popup->queuedCount(), 0u);
  EXPECT_FALSE(ReceivedReports::NoticePending(ReportCounter::Nickname));
  Restart();
  EXPECT_FALSE(ReceivedReports::NoticePending(ReportCounter::Nickname)) << "saved with the record";
}

TEST_F(PenaltyNoticeTest, ShowWithoutPenaltyOrPopupDoesNothing) {
  Popup* popup = MakePopup();
  PenaltyNotice::Show(ReportCounter::Chat);
  EXPECT_EQ(popup->currentPopup(), nullptr);

  // DestroyImmediate() clears the instance at once, with no frame stepped, so the calls below
  // really meet no popup.
  engine::Object::DestroyImmediate(popup->gameObject());
  ASSERT_EQ(Popup::Instance(), nullptr);
  StartPenalty(ReportCounter::Chat);
  PenaltyNotice::Show(ReportCounter::Chat);
  PenaltyNotice::ShowKicked();
  // Had Show() marked the notice here, the player would never see it.
  EXPECT_TRUE(ReceivedReports::NoticePending(ReportCounter::Chat)) << "left for the main menu";
  EXPECT_EQ(log().Count(engine::LogType::Error), 0) << "nothing was handed to a missing popup";
}

TEST_F(PenaltyNoticeTest, ShowPendingShowsEachPendingNoticeOnceInOrder) {
  // Started in the opposite order to the one expected below: the chat notice comes first by kind,
  // not by time.
  StartPenalty(ReportCounter::RoomName);
  StartPenalty(ReportCounter::Chat);
  PenaltyNotice::ShowPending();  // no popup yet: everything stays pending
  EXPECT_TRUE(ReceivedReports::NoticePending(ReportCounter::Chat));
  EXPECT_TRUE(ReceivedReports::NoticePending(ReportCounter::RoomName));

  Popup* popup = MakePopup();
  PenaltyNotice::ShowPending();
  EXPECT_EQ(Shown(popup).title, "T-chat");
  EXPECT_EQ(popup->queuedCount(), 1u);
  PenaltyNotice::ShowPending();
  // Both notices were marked when they were queued, not when they were read, so the room notice
  // still waiting is not added again.
  EXPECT_EQ(popup->queuedCount(), 1u) << "a notice is shown once";
  popup->Close();
  EXPECT_EQ(Shown(popup).title, "T-room");
  popup->Close();
  EXPECT_EQ(popup->currentPopup(), nullptr);

  Restart();
  UseTestTexts();
  // A new popup and the texts are in place again, so an empty screen can only come from the saved
  // marks.
  popup = MakePopup();
  PenaltyNotice::ShowPending();
  EXPECT_EQ(popup->currentPopup(), nullptr) << "not again in a later session";
}

TEST_F(PenaltyNoticeTest, ShowKickedQueuesTheKickPopup) {
  Popup* popup = MakePopup();
  PenaltyNotice::ShowKicked();
  PenaltyNotice::ShowKicked();
  EXPECT_EQ(Shown(popup), (PenaltyNotice::Content{"T-kick", "kicked", {"X"}}));
  // The first call is on screen and the second waits. Kicks have no shown mark, unlike penalties.
  EXPECT_EQ(popup->queuedCount(), 1u) << "every kick is told";
}

// The shipped tables, not the test's: every locale has every key the notices read.
class PenaltyNoticeTablesTest : public test::ModerationTest {};

// The fixture derives from ModerationTest directly, so UseTestTexts() has not replaced the assets.
TEST_F(PenaltyNoticeTablesTest, EveryLocaleHasEveryKey) {
  const auto& locales = LocalizationSettings::AvailableLocales();
  // With no locales the loops below would pass without checking anything.
  ASSERT_FALSE(locales.empty());
  for (const auto& locale : locales) {
    for (const char* key : kKeys) {
      const auto text = LocalizationSettings::FindEntry(PenaltyNotice::Table, locale.code, key);
      ASSERT_TRUE(text.has_value()) << locale.code << ": " << key;
      EXPECT_FALSE(text->empty()) << locale.code << ": " << key;
    }
    // These entries are dereferenced without a check; the assertion in the loop above has already
    // ended the test if one is missing.
    for (const char* key : {"Player number", "Penalty chat text", "Penalty room text", "Penalty nickname text"}) {
      EXPECT_NE(LocalizationSettings::FindEntry(PenaltyNotice::Table, locale.code, key)->find("{0}"), std::string::npos)
          << locale.code << ": " << key;
    }
    EXPECT_NE(LocalizationSettings::FindEntry(PenaltyNotice::Table, locale.code, "Penalty nickname text")->find("{1}"),
              std::string::npos)
        << locale.code;
  }
}

}  // namespace
