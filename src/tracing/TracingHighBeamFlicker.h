#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationTokenSource.h"

class LN_PlayerHandler;

/// A recording-run tool: keeps the player car's headlights on and switches its cookie lights
/// every two frames, so both states of their shaders are drawn. Started only when asked.
class TracingHighBeamFlicker {
 public:
  static bool Enabled();
  /// A change refreshes the tool.
  static void SetEnabled(bool enabled);
  /// Listens to the race's player spawns; a second call does nothing.
  static void Start();
  /// Stops listening and cancels the flicker; a second call does nothing.
  static void Stop();
  static bool IsStarted();
  /// A flicker run is going on.
  static bool IsFlickering();

  static void OnPlayerSpawned(LN_PlayerHandler* player);
  static void Refresh();
  static void Cancel();

 private:
  static engine::AsyncTask<void> Flicker(engine::Ref<LN_PlayerHandler> player);
};
