#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "SessionScript.h"

/// What the options ask, checked against the game's catalogues and the files and folders they
/// name before the game starts, so that a request that cannot be carried out stops the program
/// at once with one line instead of failing halfway through a session.
class OptionCheck {
 public:
  /// The session's steps, when the options name a script.
  struct Checked {
    std::optional<std::vector<SessionScript::Step>> session;
  };

  /// The checked options, or nullopt with why in `error`.
  static std::optional<Checked> Check(const Options& options, std::string& error);

  /// The data folder exists (made if need be) and preferences can be written in it.
  static bool UsableDataDir(const std::string& path, std::string& error);
};
