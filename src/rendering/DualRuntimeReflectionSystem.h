#pragma once

#include "engine/core/Event.h"
#include "engine/render/ReflectionProbe.h"

/// Replaces the engine's own update of real-time probes: only the probe renderers hung on
/// Update refresh, and they write their probe's custom texture themselves.
class DualRuntimeReflectionSystem : public engine::render::ScriptableRuntimeReflectionSystem {
 public:
  /// The per-frame reflection tick; probe renderers add one handler when enabled.
  static engine::StaticEvent<> Update;

  /// Runs the tick, then asks the engine to refresh what it caches of every probe.
  bool TickRealtimeProbes() override;
};

/// The load hook that installs the reflection system once the first scene has loaded.
class DualScriptableRuntimeReflectionSystemIntegration {
 public:
  static void Initialize();
};
