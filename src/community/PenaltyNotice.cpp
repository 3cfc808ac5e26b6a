#include "community/PenaltyNotice.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

#include "community/Nickname.h"
#include "community/ReceivedReports.h"
#include "core/Debug.h"
#include "core/Format.h"

namespace Moderation {
namespace {

template <class... Args>
std::string FormatText(const std::string& pattern, const Args&... args) {
  try {
    return engine::Format(pattern, args...);
  } catch (const std::invalid_argument&) {
    // A broken translation is shown as it stands rather than losing the notice.
    engine::Debug::LogWarning("[PenaltyNotice] Bad text pattern: " + pattern);
    return pattern;
  }
}

}  // namespace

PenaltyNotice::Content PenaltyNotice::PenaltyContent(ReportCounter counter) {
  const std::string end = FormatTime(ReceivedReports::PenaltyEnd(counter));
  Content content;
  std::string text;
  switch (counter) {
    case ReportCounter::Nickname:
      content.title = Text("Penalty nickname title");
      text = FormatText(Text("Penalty nickname text"), end, Nickname::Placeholder());
      break;
    case ReportCounter::RoomName:
      content.title = Text("Penalty room title");
      text = FormatText(Text("Penalty room text"), end);
      break;
    default:
      content.title = Text("Penalty chat title");
      text = FormatText(Text("Penalty chat text"), end);
      break;
  }
  content.description = text + "\n\n" + Text("Penalty ladder");
  content.buttons = {Text("Close")};
  return content;
}

PenaltyNotice::Content PenaltyNotice::KickedContent() {
  return Content{Text("Kicked title"), Text("Kicked text"), {Text("Close")}};
}

std::string PenaltyNotice::FormatTime(int64_t unixSeconds) { return FormatTime(unixSeconds, "", ""); }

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
  // The string tables are not part of the engine yet; every key reads as its own text.
  return std::string(key);
}

}  // namespace Moderation
