#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Format.h"

namespace engine {

/// A reference to a localised string: a table, a key and the arguments its text is formatted with.
class LocalizedPhrase {
 public:
  LocalizedPhrase() = default;
  LocalizedPhrase(std::string table, std::string key) : TableReference(std::move(table)), TableEntryReference(std::move(key)) {}

  std::string TableReference;
  std::string TableEntryReference;
  std::vector<FormatArg> Arguments;

  /// True when no key is set.
  bool IsEmpty() const { return TableEntryReference.empty(); }
  /// The text in the selected locale, formatted with `Arguments`.
  std::string GetLocalizedString() const;
  /// The same with these arguments instead.
  template <class... Args>
  std::string GetLocalizedString(const Args&... args) const {
    std::vector<FormatArg> list{FormatArg(args)...};
    return Resolve(list);
  }
  AsyncTask<std::string> GetLocalizedStringAsync() const;

 private:
  std::string Resolve(const std::vector<FormatArg>& arguments) const;
};

}  // namespace engine
