#include "photo/PhotoSlowdown.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

void PhotoSlowdown::Begin(float timeScale, bool suspendPhysics) {
  if (_held) return;
  _timeScale = engine::Time::timeScale();
  _simulationMode = engine::Physics::autoSimulation();
  _held = true;
  engine::Time::SetTimeScale(std::clamp(timeScale, MinTimeScale, 1.0f));
  if (suspendPhysics) engine::Physics::SetAutoSimulation(false);
}

void PhotoSlowdown::End() {
  if (!_held) return;
  _held = false;
  engine::Physics::SetAutoSimulation(_simulationMode);
  engine::Time::SetTimeScale(_timeScale);
}
