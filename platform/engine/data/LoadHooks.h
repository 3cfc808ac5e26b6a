#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// When a load-time hook runs: before the first scene is built, or once the first scene has loaded.
enum class LoadStage { BeforeFirstScene, AfterFirstScene };

/// Ordered registry of load-time hooks. The program runs each stage once at start; the test
/// harness runs them after ResetAll. Registrations survive a reset (they are usually made once,
/// at start-up); what a reset forgets is which hooks already ran.
class LoadHooks {
 public:
  /// Adds a hook; hooks of a stage run by ascending order, then in registration order. Registering
  /// a name again in the same stage replaces its function and order. Returns true, so it can
  /// initialise a namespace-scope constant.
  static bool Register(LoadStage stage, std::string name, int order, std::function<void()> hook);
  /// Removes a hook (tests that register their own hooks remove them again).
  static void Unregister(LoadStage stage, std::string_view name);
  /// Runs the hooks of the stage that have not run since the last reset. A hook that throws is
  /// logged as an exception and the others still run. Hooks registered while running wait for the next Run.
  static void Run(LoadStage stage);
  /// Forgets which hooks ran, so the next Run runs them all again (also done by ResetAll).
  static void Reset();
};

}  // namespace engine
