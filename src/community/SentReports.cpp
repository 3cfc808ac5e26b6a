/*
 * Keeps sent reports as strings in one cached list, loaded from ModerationStore on first use and
 * saved after each addition.
 */
#include "community/SentReports.h"

#include <algorithm>
#include <optional>

#include "community/ModerationStore.h"
#include "engine/core/Reset.h"

namespace Moderation {
namespace {

std::optional<SentReports::Data>& Cached() {
  static std::optional<SentReports::Data> data;
  return data;
}

const bool registered = engine::OnReset([] { Cached().reset(); });

// Chat (0) with id "abc" gives "0:abc", so the same id can be stored once per counter.
std::string EntryOf(std::string_view id, ReportCounter counter) {
  return std::to_string(static_cast<int>(counter)) + ":" + std::string(id);
}

}  // namespace

SentReports::Data& SentReports::Loaded() {
  auto& cached = Cached();
  // An engine reset empties the cache, so the next call loads the list again.
  if (!cached) cached = ModerationStore::Load<Data>(PrefsKey);
  return *cached;
}

bool SentReports::HasReported(std::string_view id, ReportCounter counter) {
  if (id.empty()) return false;
  const auto& reports = Loaded().reports;
  return std::find(reports.begin(), reports.end(), EntryOf(id, counter)) != reports.end();
}

void SentReports::Add(std::string_view id, ReportCounter counter) {
  if (id.empty() || HasReported(id, counter)) return;
  auto& reports = Loaded().reports;
  reports.push_back(EntryOf(id, counter));
  // Drops from the front, where the oldest entries are: 3001 entries lose one.
  if (reports.size() > static_cast<size_t>(MaxEntries)) reports.erase(reports.begin(), reports.end() - MaxEntries);
  ModerationStore::Save(PrefsKey, Loaded());
}

}  // namespace Moderation
