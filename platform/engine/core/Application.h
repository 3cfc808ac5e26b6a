#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, LinuxPlayer };

/// Priority of the engine's background loads (asset and scene loads on the loader thread).
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

/// Application info and control: version, platform, quit, URLs, and the pause, focus and quit notices.
class Application {
 public:
  static const std::string& version();
  static void SetVersion(std::string version);
  /// The game believes it runs on Android, as it was built for.
  static RuntimePlatform platform() { return RuntimePlatform::Android; }
  static bool isMobilePlatform() { return true; }
  static bool isEditor() { return false; }

  /// Asks the program to exit with the code at the end of the frame; quit listeners run first.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();

  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  /// Raised by the program or a test to tell every component the app paused/resumed or lost focus.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  /// Runs the quit notices once (OnApplicationQuit and quit listeners).
  static void NotifyQuit();

  /// Platform services (preferences flush, etc.) follow the engine's notices here.
  static int AddPauseListener(std::function<void(bool)> listener);
  static int AddFocusListener(std::function<void(bool)> listener);
  static int AddQuitListener(std::function<void()> listener);
  static void RemoveListener(int id);

  /// Background loads run at this priority (default BelowNormal); headless loads only record it.
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority priority);

  /// Target frame rate as the game sets it (-1 = platform default).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
