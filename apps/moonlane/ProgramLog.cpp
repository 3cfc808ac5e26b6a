/*
 * Sets how much of the game's log is printed: the full log leaves the engine's sink alone, while
 * the short one installs a sink that drops plain lines and sends the rest to stderr.
 */
#include "ProgramLog.h"

#include <cstdio>

#include "engine/core/Debug.h"

namespace {

bool full = true;

}  // namespace

void ProgramLog::Install(bool wantFull) {
  full = wantFull;
  if (full) return;
  engine::Debug::SetSink([](const engine::LogEntry& entry) {
    const char* prefix = "";
    switch (entry.type) {
      case engine::LogType::Log: return;
      case engine::LogType::Warning: prefix = "Warning: "; break;
      case engine::LogType::Error: prefix = "Error: "; break;
      case engine::LogType::Exception: prefix = "Exception: "; break;
    }
    // Flushing stdout first keeps earlier output ahead of this message when both streams share a
    // terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s%s\n", prefix, entry.message.c_str());
    std::fflush(stderr);
  });
}

bool ProgramLog::Full() { return full; }

void ProgramLog::Detail(std::string_view line) {
  if (full) std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}
