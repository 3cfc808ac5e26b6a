/*
 * Keeps the enabled probes, a refresh counter and the installed reflection system in one
 * process-wide state. Probes add and remove themselves as they are enabled and disabled, and Tick
 * forwards to the system when one is set.
 */
#include "engine/render/ReflectionProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"

namespace engine::render {
namespace {

struct State {
  std::vector<ReflectionProbe*> enabled;
  int cacheUpdates = 0;
  std::shared_ptr<ScriptableRuntimeReflectionSystem> system;
};

// Built on first call, so code running during static initialization can use it too.
State& S() {
  static State s;
  return s;
}

const bool registered = OnReset([] { S() = State{}; });

}  // namespace

// Only the transform's position counts: its rotation and scale leave the box's centre offset and
// size alone.
Bounds ReflectionProbe::bounds() const { return Bounds(transform()->position() + center, size); }

// The live list, not a copy: enabling or disabling a probe while walking it invalidates iterators.
const std::vector<ReflectionProbe*>& ReflectionProbe::enabledProbes() { return S().enabled; }

void ReflectionProbe::UpdateCachedState() { ++S().cacheUpdates; }

int ReflectionProbe::cachedStateUpdates() { return S().cacheUpdates; }

void ReflectionProbe::OnEnable() { S().enabled.push_back(this); }

void ReflectionProbe::OnDisable() { std::erase(S().enabled, this); }

void ScriptableRuntimeReflectionSystemSettings::SetSystem(std::shared_ptr<ScriptableRuntimeReflectionSystem> system) {
  S().system = std::move(system);
}

ScriptableRuntimeReflectionSystem* ScriptableRuntimeReflectionSystemSettings::system() { return S().system.get(); }

void ScriptableRuntimeReflectionSystemSettings::Tick() {
  // Held for the tick: a handler may install another system.
  if (auto system = S().system) system->TickRealtimeProbes();
}

}  // namespace engine::render
