/*
 * Prefixes messages with their category and passes them to the matching Debug call.
 */
#include "engine/core/LogCategory.h"

#include "engine/core/Debug.h"

namespace engine {

std::string LogCategory::Line(std::string_view message) const {
  std::string line;
  // The 3 counts both brackets and the space: "Net" and "up" give "[Net] up", 8 characters.
  line.reserve(name_.size() + 3 + message.size());
  line.append("[").append(name_).append("] ").append(message);
  return line;
}

void LogCategory::Log(std::string_view message) const { Debug::Log(Line(message)); }
void LogCategory::Warning(std::string_view message) const { Debug::LogWarning(Line(message)); }
void LogCategory::Error(std::string_view message) const { Debug::LogError(Line(message)); }

}  // namespace engine
