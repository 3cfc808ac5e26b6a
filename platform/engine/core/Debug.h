#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
};

/// The engine's log. Messages keep the rich-text colour tags the game writes.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);

  /// Where entries go after listeners have seen them; default prints to stdout (warnings, errors to stderr).
  using Sink = std::function<void(const LogEntry&)>;
  static void SetSink(Sink sink);
  /// Sink that drops everything (tests silence the log this way).
  static void SilenceSink();

  /// Listeners see every entry; returns an id for RemoveListener.
  static int AddListener(std::function<void(const LogEntry&)> listener);
  static void RemoveListener(int id);
};

}  // namespace engine
