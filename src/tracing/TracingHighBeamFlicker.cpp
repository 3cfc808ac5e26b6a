/*
 * Holds the player car's beams on and toggles its cookie lights from a coroutine until cancelled.
 * A player spawn or a change of the enable switch calls Refresh, which cancels the old run before
 * starting another. Flicker saves the beam settings, loops, and puts beams and lights back when it
 * ends. The token source in the shared state both cancels the run and marks it as going on.
 */
#include "tracing/TracingHighBeamFlicker.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/render/Light.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLights.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

namespace {

struct State {
  bool enabled = true;
  bool started = false;
  engine::Ref<LN_PlayerHandler> player;
  std::optional<engine::CancellationTokenSource> cts;
};

State& S() {
  static State s;
  return s;
}

const bool registered = engine::OnReset([] { S() = State{}; });

}  // namespace

bool TracingHighBeamFlicker::Enabled() { return S().enabled; }

void TracingHighBeamFlicker::SetEnabled(bool enabled) {
  if (S().enabled == enabled) return;
  S().enabled = enabled;
  Refresh();
}

bool TracingHighBeamFlicker::IsStarted() { return S().started; }

bool TracingHighBeamFlicker::IsFlickering() { return S().cts.has_value(); }

void TracingHighBeamFlicker::Start() {
  if (S().started) return;
  S().started = true;
  LN_GamePlayHandler::OnPlayerSpawned.Add(&TracingHighBeamFlicker::OnPlayerSpawned);
}

void TracingHighBeamFlicker::Stop() {
  if (!S().started) return;
  S().started = false;
  LN_GamePlayHandler::OnPlayerSpawned.Remove(&TracingHighBeamFlicker::OnPlayerSpawned);
  Cancel();
}

void TracingHighBeamFlicker::OnPlayerSpawned(LN_PlayerHandler* player) {
  S().player = player;
  Refresh();
}

// Cancelling first keeps two runs from toggling the same lights; a new run needs the tool started,
// enabled and a living player.
void TracingHighBeamFlicker::Refresh() {
  Cancel();
  if (S().started && S().enabled && S().player) Flicker(S().player).Forget();
}

void TracingHighBeamFlicker::Cancel() {
  if (!S().cts) return;
  S().cts->Cancel();
  S().cts.reset();
}

engine::AsyncTask<void> TracingHighBeamFlicker::Flicker(engine::Ref<LN_PlayerHandler> player) {
  engine::vehicle::VehicleController* car = player ? player->CarController() : nullptr;
  engine::vehicle::VehicleLights* lights = car ? car->gameObject()->GetComponentInChildren<engine::vehicle::VehicleLights>() : nullptr;
  if (!lights) {
    engine::Debug::LogWarning("[PSO Tracing] '" + (player ? player->gameObject()->name() : std::string()) +
                              "' has no VehicleLights; the high-beam flicker is off for this car.");
    co_return;
  }
  engine::CancellationTokenSource cts;
  // Stored only once lights were found, so IsFlickering stays false for a car without
  // VehicleLights.
  S().cts = cts;
  auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(
      cts.Token(), engine::GetCancellationTokenOnDestroy(player->gameObject()));
  const engine::CancellationToken ct = linked.Token();
  engine::Ref<engine::vehicle::VehicleLights> held(lights);
  bool switched = false, highBeam = false, lowBeam = false;
  std::vector<engine::Ref<engine::render::Light>> cookieLights;
  const std::string name = player->gameObject()->name();
  try {
    co_await engine::Task::NextFrame(engine::LoopStage::AfterPhysics, ct);
    co_await engine::Task::NextFrame(engine::LoopStage::AfterPhysics, ct);
    // Read after two physics frames and just before being overwritten, so these are the values to
    // restore.
    highBeam = held->highBeamHeadlights;
    lowBeam = held->lowBeamHeadlights;
    switched = true;
    held->highBeamHeadlights = held->lowBeamHeadlights = true;
    // Only lights already enabled are collected, since the end of the run enables every collected
    // light.
    for (auto* light : player->gameObject()->GetComponentsInChildren<engine::render::Light>())
      if (light->enabled() && light->cookie) cookieLights.emplace_back(light);
    if (cookieLights.empty()) {
      engine::Debug::LogWarning("[PSO Tracing] '" + name + "' has no light with a cookie; high-beam flicker has nothing to toggle.");
    } else {
      bool on = true;
      for (;;) {
        co_await engine::Task::NextFrame(engine::LoopStage::Update, ct);
        co_await engine::Task::NextFrame(engine::LoopStage::Update, ct);
        // Starts from true, so the first change, after two frames, turns the lights off.
        on = !on;
        // Set again at each toggle, in case something else has switched the beam off.
        if (held) held->highBeamHeadlights = true;
        for (auto& light : cookieLights)
          if (light) light->SetEnabled(on);
      }
    }
  } catch (const engine::OperationCanceledException&) {
    // Cancellation ends the run quietly.
  }
  for (auto& light : cookieLights)
    if (light) light->SetEnabled(true);
  // A run cancelled during the first two waits has saved nothing, and must not write its false
  // defaults to the car.
  if (switched && held) {
    held->highBeamHeadlights = highBeam;
    held->lowBeamHeadlights = lowBeam;
  }
  linked.Dispose();
  // Leaves the source alone if a newer run has already stored its own.
  if (S().cts && *S().cts == cts) S().cts.reset();
  cts.Dispose();
}
