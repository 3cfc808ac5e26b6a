#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "community/ReportReasons.h"

namespace Moderation {

/// The reports this player has sent, kept so that nobody is reported twice for the same kind.
class SentReports {
 public:
  static constexpr std::string_view PrefsKey = "ReportsSent";
  static constexpr int MaxEntries = 3000;

  struct Data {
    /// "<kind as a decimal number>:<reported id>", oldest first.
    std::vector<std::string> reports;

    template <class V>
    void Fields(V& v) {
      v("reports", reports);
    }
  };

  /// False for an empty id.
  static bool HasReported(std::string_view id, ReportCounter counter);
  /// Records a report; ignored for an empty id or one already recorded. Written and flushed.
  static void Add(std::string_view id, ReportCounter counter);

 private:
  static Data& Loaded();
};

}  // namespace Moderation
