/*
 * Sends each log entry to the listeners, in the order they were added, and then to a single sink
 * that prints by default. The public log calls all end in Emit, which builds the entry. A reset
 * does not restore the sink or the listeners here.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Reset.h"

namespace engine {
namespace {

void PrintEntry(const LogEntry& entry) {
  FILE* out = entry.type == LogType::Log ? stdout : stderr;
  const char* prefix = "";
  switch (entry.type) {
    case LogType::Log: break;
    case LogType::Warning: prefix = "Warning: "; break;
    case LogType::Error: prefix = "Error: "; break;
    case LogType::Exception: prefix = "Exception: "; break;
  }
  std::fprintf(out, "%s%s\n", prefix, entry.message.c_str());
  // Flushed after each entry so that lines are not lost in the buffer if the process aborts.
  std::fflush(out);
}

struct LogState {
  Debug::Sink sink = PrintEntry;
  std::map<int, std::function<void(const LogEntry&)>> listeners;
  int nextId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

void Emit(LogType type, std::string_view message) {
  LogEntry entry{type, std::string(message)};
  // A listener may remove itself while we walk: walk a copy.
  auto listeners = State().listeners;
  for (auto& [id, listener] : listeners) listener(entry);
  // The sink is looked up after the listeners ran, so one that replaces it affects this very
  // entry. An empty sink drops the entry, which is how SilenceSink works.
  if (State().sink) State().sink(entry);
}

}  // namespace

void Debug::Log(std::string_view message) { Emit(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Emit(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Emit(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Emit(LogType::Exception, error.what()); }

void Debug::LogException(std::exception_ptr error) {
  if (!error) return;
  try {
    // An exception_ptr cannot be inspected directly, so it is rethrown to reach what(). Something
    // like a thrown int is logged as "unknown exception", and a null pointer logs nothing.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    Emit(LogType::Exception, "unknown exception");
  }
}

void Debug::SetSink(Sink sink) { State().sink = std::move(sink); }
void Debug::SilenceSink() { State().sink = nullptr; }

int Debug::AddListener(std::function<void(const LogEntry&)> listener) {
  int id = State().nextId++;
  State().listeners.emplace(id, std::move(listener));
  return id;
}

void Debug::RemoveListener(int id) { State().listeners.erase(id); }

}  // namespace engine
