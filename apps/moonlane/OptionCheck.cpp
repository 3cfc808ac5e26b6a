/*
 * Refuses a request whose data folder, map, car or session script is unfit; Check stops at the
 * first test that fails and leaves that test's reason in `error`.
 */
#include "OptionCheck.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "ShowroomScript.h"
#include "scenarios/MapStart.h"

bool OptionCheck::UsableDataDir(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty()) {
    error = "--data-dir needs a folder";
    return false;
  }
  fs::create_directories(path, ec);
  // The error from create_directories is not read: whether the folder was there, was made or could
  // not be made, this test settles it.
  if (!fs::is_directory(path, ec)) {
    error = "the data folder " + path + " is not a folder and cannot be made";
    return false;
  }
  // Making a file in a folder takes search permission as well as write permission, hence both
  // bits.
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    error = "the data folder " + path + " cannot be written";
    return false;
  }
  return true;
}

std::optional<OptionCheck::Checked> OptionCheck::Check(const Options& options, std::string& error) {
  Checked checked;
  if (options.dataDir && !UsableDataDir(*options.dataDir, error)) return std::nullopt;
  if (options.map && !MapStart::Exists(*options.map, error)) return std::nullopt;
  if (options.car && !ShowroomScript::Exists(*options.car, error)) return std::nullopt;
  if (options.session) {
    if (options.map) {
      error = "--map and --session both start races; the script's map step replaces --map";
      return std::nullopt;
    }
    checked.session = SessionScript::Load(*options.session, error);
    if (!checked.session) return std::nullopt;
  }
  return checked;
}
