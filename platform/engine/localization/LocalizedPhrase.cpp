/*
 * Resolves a table and key through LocalizationSettings, using either the stored arguments or ones
 * passed for a single call.
 */
#include "engine/localization/LocalizedPhrase.h"

#include "engine/localization/LocalizationSettings.h"

namespace engine {

std::string LocalizedPhrase::Resolve(const std::vector<FormatArg>& arguments) const {
  // A phrase without a key gives empty text here and skips the lookup, which would log a missing
  // entry.
  if (IsEmpty()) return {};
  return LocalizationSettings::GetLocalizedString(TableReference, TableEntryReference, arguments);
}

std::string LocalizedPhrase::GetLocalizedString() const { return Resolve(Arguments); }

AsyncTask<std::string> LocalizedPhrase::GetLocalizedStringAsync() const {
  return LocalizationSettings::GetLocalizedStringAsync(TableReference, TableEntryReference, Arguments);
}

}  // namespace engine
