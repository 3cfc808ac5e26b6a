#pragma once

#include <string>

namespace engine {

/// One rule of the start-up locale choice, tried in order until one gives a locale.
struct LocaleSelector {
  enum class Kind {
    /// The plain preference "Language": an index into the available locales; -1 (or out of range) passes.
    PlayerPref = 0,
    /// The device's locale, matched by code, then by language.
    SystemLocale = 1,
    /// A fixed locale code.
    Specific = 2,
  };
  Kind kind = Kind::Specific;
  std::string code;
};

}  // namespace engine
