/*
 * Collects log entries through a listener registered for the object's lifetime and answers queries
 * by scanning them.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
  // The callback holds this, so the listener must be removed before the object goes.
  listener_ = Debug::AddListener([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Debug::RemoveListener(listener_); }

// Matching is case-sensitive; with no entries the answer is false, even for empty text.
bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.type == type && e.message.find(text) != std::string::npos;
  });
}

int LogCapture::Count(LogType type) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.type == type; }));
}

}  // namespace engine
