#include "community/PenaltyNotice.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <utility>

#include "community/Nickname.h"
#include "community/ReceivedReports.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedPhrase.h"
#include "ui/Popup.h"
#include "ui/PopupButtonData.h"
#include "ui/PopupData.h"

namespace Moderation {
namespace {

// A text of the table formatted with the arguments; a broken translation is shown unformatted
// rather than losing the notice.
template <class... Args>
std::string FormatText(std::string_view key, const Args&... args) {
  return engine::LocalizedPhrase(std::string(PenaltyNotice::Table), std::string(key)).GetLocalizedString(args...);
}

// The selected locale as an ICU locale id ("pt-BR" -> "pt_BR"); empty when it names no culture.
std::string SelectedCulture() {
  const auto selected = engine::LocalizationSettings::SelectedLocale();
  if (!selected || selected->code.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale culture = icu::Locale::forLanguageTag(
      icu::StringPiece(selected->code.data(), static_cast<int32_t>(selected->code.size())), status);
  if (U_FAILURE(status) || culture.isBogus() || *culture.getLanguage() == '\0') return {};
  return culture.getName();
}

}  // namespace

PenaltyNotice::Content PenaltyNotice::PenaltyContent(ReportCounter counter) {
  const std::string end = FormatTime(ReceivedReports::PenaltyEnd(counter));
  Content content;
  std::string text;
  switch (counter) {
    case ReportCounter::Nickname:
      content.title = Text("Penalty nickname title");
      text = FormatText("Penalty nickname text", end, Nickname::Placeholder());
      break;
    case ReportCounter::RoomName:
      content.title = Text("Penalty room title");
      text = FormatText("Penalty room text", end);
      break;
    default:
      content.title = Text("Penalty chat title");
      text = FormatText("Penalty chat text", end);
      break;
  }
  content.description = text + "\n\n" + Text("Penalty ladder");
  content.buttons = {Text("Close")};
  return content;
}

PenaltyNotice::Content PenaltyNotice::KickedContent() {
  return Content{Text("Kicked title"), Text("Kicked text"), {Text("Close")}};
}

std::string PenaltyNotice::FormatTime(int64_t unixSeconds) { return FormatTime(unixSeconds, SelectedCulture(), ""); }

std::string PenaltyNotice::FormatTime(int64_t unixSeconds, std::string_view locale, std::string_view timeZone) {
  const icu::Locale culture =
      locale.empty() ? icu::Locale::getDefault() : icu::Locale::createCanonical(std::string(locale).c_str());
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort, culture));
  if (!format) return std::to_string(unixSeconds);
  if (!timeZone.empty()) {
    format->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size())))));
  }
  icu::UnicodeString text;
  format->format(static_cast<UDate>(unixSeconds) * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string PenaltyNotice::Text(std::string_view key) {
  return engine::LocalizedPhrase(std::string(Table), std::string(key)).GetLocalizedString();
}

void PenaltyNotice::ShowPending() {
  for (ReportCounter counter : {ReportCounter::Chat, ReportCounter::Nickname, ReportCounter::RoomName}) {
    if (ReceivedReports::NoticePending(counter)) Show(counter);
  }
}

void PenaltyNotice::Show(ReportCounter counter) {
  // Without a popup the notice stays pending for the main menu to show.
  if (!PopupSystem::Popup::Instance() || !ReceivedReports::IsPenalized(counter)) return;
  Enqueue(PenaltyContent(counter));
  ReceivedReports::MarkNoticeShown(counter);
}

void PenaltyNotice::ShowKicked() {
  if (!PopupSystem::Popup::Instance()) return;
  Enqueue(KickedContent());
}

void PenaltyNotice::Enqueue(const Content& content) {
  std::vector<PopupSystem::PopupButtonData> buttons;
  for (const std::string& label : content.buttons) buttons.emplace_back(label);
  PopupSystem::Popup::AddPop(PopupSystem::PopupData(content.title, content.description, std::move(buttons)));
}

}  // namespace Moderation
