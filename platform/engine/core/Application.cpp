/*
 * Keeps the application's settings and requests in one process-wide state and passes on pause,
 * focus and quit notices. Quit only records the request and its code; the notices go out when
 * NotifyQuit is called. Each notice reaches the World first and then the listeners, in the order
 * they were added, since the maps are sorted by a rising id.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <map>

#include "engine/core/Reset.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct AppState {
  std::string version = "1.0.0";
  std::vector<std::string> urls;
  std::map<int, std::function<void(bool)>> pause, focus;
  std::map<int, std::function<void()>> quit;
  int nextId = 1;
  int exitCode = 0;
  int targetFrameRate = -1;
  ThreadPriority loadingPriority = ThreadPriority::BelowNormal;
  bool quitRequested = false;
  bool quitNotified = false;
};

AppState& State() {
  static AppState state;
  return state;
}

// Listeners belong to platform services that re-register lazily after a reset.
const bool registered = OnReset([] { State() = AppState(); });

}  // namespace

const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }

void Application::Quit(int exitCode) {
  // A later call replaces the exit code, so the last one counts.
  State().quitRequested = true;
  State().exitCode = exitCode;
}
bool Application::quitRequested() { return State().quitRequested; }
int Application::exitCode() { return State().exitCode; }

void Application::OpenURL(const std::string& url) { State().urls.push_back(url); }
const std::vector<std::string>& Application::openedUrls() { return State().urls; }

void Application::NotifyPause(bool paused) {
  detail::World::Get().NotifyPause(paused);
  // The loop walks a copy, so a listener may add or remove listeners without breaking the
  // iteration. One removed during the round is still called in it.
  auto listeners = State().pause;
  for (auto& [id, l] : listeners) l(paused);
}

void Application::NotifyFocus(bool focused) {
  detail::World::Get().NotifyFocus(focused);
  auto listeners = State().focus;
  for (auto& [id, l] : listeners) l(focused);
}

void Application::NotifyQuit() {
  if (State().quitNotified) return;
  // Set before anything is notified, so a component or listener that calls NotifyQuit again
  // returns at once instead of recursing.
  State().quitNotified = true;
  detail::World::Get().NotifyQuit();
  auto listeners = State().quit;
  for (auto& [id, l] : listeners) l();
}

int Application::AddPauseListener(std::function<void(bool)> listener) {
  // The three listener maps draw ids from one counter, so an id is never in two of them. With
  // pause 1, focus 2 and quit 3, RemoveListener(2) drops just the focus listener and needs no
  // kind.
  int id = State().nextId++;
  State().pause.emplace(id, std::move(listener));
  return id;
}
int Application::AddFocusListener(std::function<void(bool)> listener) {
  int id = State().nextId++;
  State().focus.emplace(id, std::move(listener));
  return id;
}
int Application::AddQuitListener(std::function<void()> listener) {
  int id = State().nextId++;
  State().quit.emplace(id, std::move(listener));
  return id;
}
void Application::RemoveListener(int id) {
  State().pause.erase(id);
  State().focus.erase(id);
  State().quit.erase(id);
}

ThreadPriority Application::backgroundLoadingPriority() { return State().loadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) { State().loadingPriority = priority; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace engine
