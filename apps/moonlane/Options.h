#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the command line asked of the program.
struct Options {
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<std::string> dataDir;
  float frameDelta = 1.0f / 60.0f;
  /// The remote configuration's allowed versions (comma-separated; empty = every version).
  std::optional<std::vector<std::string>> allowedVersions;
  std::optional<float> remoteConfigDelay;
  bool remoteConfigFail = false;
  std::optional<std::string> gpuName;
  bool realtime = false;
  bool help = false;
};

/// Parses argv; on a bad option returns nullopt and writes why to `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The text `--help` prints.
std::string HelpText();
