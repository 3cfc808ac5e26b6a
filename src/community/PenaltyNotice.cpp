/*
 * Builds the penalty and kick notices from localized texts and queues them as popups. A penalty
 * notice is marked as shown only after it was queued; until then ShowPending can try it again. A
 * kick notice has no such record. End times follow the selected locale's culture, and ChatUI uses
 * the same formatting for its mute text.
 */
#include "community/PenaltyNotice.h"

#include <utility>

#include "community/Nickname.h"
#include "community/ReceivedReports.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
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

// The culture of the selected locale; the current one when no locale is selected or its code names
// no culture the game carries.
const engine::Culture& SelectedCulture() {
  const auto selected = engine::LocalizationSettings::SelectedLocale();
  const engine::Culture* culture = selected ? engine::Culture::Find(selected->code) : nullptr;
  return culture ? *culture : engine::Culture::Current();
}

}  // namespace

// Reads the penalty's end and the placeholder at the time of the call, so the notice must be built
// while the penalty stands; Show checks that first.
PenaltyNotice::Content PenaltyNotice::PenaltyContent(ReportCounter counter) {
  const std::string end = FormatTime(ReceivedReports::PenaltyEnd(counter));
  Content content;
  std::string text;
  switch (counter) {
    case ReportCounter::Nickname:
      content.title = Text("Penalty nickname title");
      // The arguments fill the translation's slots by position: the end time first, then the name
      // others see meanwhile.
      text = FormatText("Penalty nickname text", end, Nickname::Placeholder());
      break;
    case ReportCounter::RoomName:
      content.title = Text("Penalty room title");
      text = FormatText("Penalty room text", end);
      break;
    // Takes the chat counter and any value without a case of its own, so the notice always has a
    // title and text.
    default:
      content.title = Text("Penalty chat title");
      text = FormatText("Penalty chat text", end);
      break;
  }
  // The explanation of the penalty steps is added after a blank line for every kind.
  content.description = text + "\n\n" + Text("Penalty ladder");
  content.buttons = {Text("Close")};
  return content;
}

PenaltyNotice::Content PenaltyNotice::KickedContent() {
  return Content{Text("Kicked title"), Text("Kicked text"), {Text("Close")}};
}

std::string PenaltyNotice::FormatTime(int64_t unixSeconds) { return FormatTime(unixSeconds, SelectedCulture(), ""); }

std::string PenaltyNotice::FormatTime(int64_t unixSeconds, const engine::Culture& culture, std::string_view timeZone) {
  return engine::FormatDateTime(engine::LocalDateTime(unixSeconds, timeZone), "g", culture);
}

std::string PenaltyNotice::Text(std::string_view key) {
  return engine::LocalizedPhrase(std::string(Table), std::string(key)).GetLocalizedString();
}

// Checks each counter separately, so several waiting notices are queued in this order: chat,
// nickname, room name.
void PenaltyNotice::ShowPending() {
  for (ReportCounter counter : {ReportCounter::Chat, ReportCounter::Nickname, ReportCounter::RoomName}) {
    if (ReceivedReports::NoticePending(counter)) Show(counter);
  }
}

void PenaltyNotice::Show(ReportCounter counter) {
  // Without a popup the notice stays pending for the main menu to show.
  if (!PopupSystem::Popup::Instance() || !ReceivedReports::IsPenalized(counter)) return;
  Enqueue(PenaltyContent(counter));
  // Comes after Enqueue, so a notice that was held back stays pending. ShowPending passes through
  // the same checks in Show, so a penalty that has run out by then is not announced.
  ReceivedReports::MarkNoticeShown(counter);
}

void PenaltyNotice::ShowKicked() {
  // Without a popup the kick notice is dropped, not kept for later.
  if (!PopupSystem::Popup::Instance()) return;
  Enqueue(KickedContent());
}

// Both kinds of notice end here; the buttons get a label and no action of their own.
void PenaltyNotice::Enqueue(const Content& content) {
  std::vector<PopupSystem::PopupButtonData> buttons;
  for (const std::string& label : content.buttons) buttons.emplace_back(label);
  PopupSystem::Popup::AddPop(PopupSystem::PopupData(content.title, content.description, std::move(buttons)));
}

}  // namespace Moderation
