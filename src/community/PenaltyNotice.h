#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "community/ReportReasons.h"
#include "engine/core/Culture.h"

namespace Moderation {

/// The notices that tell the player about a penalty or a kick.
class PenaltyNotice {
 public:
  /// The table of localized texts that holds the notice texts.
  static constexpr std::string_view Table = "Texts";

  /// What one notice shows.
  struct Content {
    std::string title;
    std::string description;
    /// Button labels in display order; every button only closes the notice.
    std::vector<std::string> buttons;
    bool operator==(const Content&) const = default;
  };

  /// Shows the notice of every penalty whose notice is still pending: chat, nickname, room name.
  static void ShowPending();
  /// Queues the notice of this kind's penalty and marks it shown; nothing without a popup or
  /// without a penalty of that kind in force (the notice then stays pending).
  static void Show(ReportCounter counter);
  /// Queues the notice of a vote-kick; nothing without a popup.
  static void ShowKicked();

  /// The notice of the current penalty of this kind: its title, its text with the end time
  /// (and, for nicknames, the placeholder), two line feeds and the penalty ladder.
  static Content PenaltyContent(ReportCounter counter);
  /// The notice shown when a vote-kick removed the player from a room.
  static Content KickedContent();

  /// The instant in local time with the short date and time pattern ("g") of the selected locale's
  /// culture (the current culture when there is none).
  static std::string FormatTime(int64_t unixSeconds);
  /// The same in a culture and a time zone ("Europe/Moscow"; empty: the device's zone).
  static std::string FormatTime(int64_t unixSeconds, const engine::Culture& culture, std::string_view timeZone);

  /// The localized text of the key in the table Texts in the selected locale; the key itself (and a
  /// warning) when there is no entry.
  static std::string Text(std::string_view key);

 private:
  static void Enqueue(const Content& content);
};

}  // namespace Moderation
