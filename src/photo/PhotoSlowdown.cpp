/*
 * Saves the engine's time scale, physics mode and render frame interval before changing them, and
 * later writes the saved values back. The hold and the throttle have separate flags, so either
 * works without the other. Those flags also stop a repeated call from overwriting a saved value
 * with an already changed one.
 */
#include "photo/PhotoSlowdown.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/OnDemandRendering.h"

namespace Corvane::Drone::PostFX {

void PhotoSlowdown::Begin(float timeScale, bool suspendPhysics) {
  if (_held) return;
  _timeScale = engine::Time::timeScale();
  _simulationMode = engine::Physics::autoSimulation();
  _held = true;
  engine::Time::SetTimeScale(std::clamp(timeScale, MinTimeScale, 1.0f));
  if (suspendPhysics) engine::Physics::SetAutoSimulation(false);
}

void PhotoSlowdown::End() {
  // Runs before the held check because throttling can be on without a hold.
  StopThrottlingRendering();
  if (!_held) return;
  _held = false;
  engine::Physics::SetAutoSimulation(_simulationMode);
  engine::Time::SetTimeScale(_timeScale);
}

void PhotoSlowdown::ThrottleRendering(int interval) {
  if (interval <= 1 || _throttling) return;
  _renderFrameInterval = engine::render::OnDemandRendering::renderFrameInterval();
  _throttling = true;
  engine::render::OnDemandRendering::SetRenderFrameInterval(interval);
}

void PhotoSlowdown::StopThrottlingRendering() {
  if (!_throttling) return;
  engine::render::OnDemandRendering::SetRenderFrameInterval(_renderFrameInterval);
  _throttling = false;
}

}  // namespace Corvane::Drone::PostFX
