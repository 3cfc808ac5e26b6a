#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

/// Records every log entry while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// True when some entry (of the type, if given) contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  int Count(LogType type) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int listener_ = 0;
};

}  // namespace engine
