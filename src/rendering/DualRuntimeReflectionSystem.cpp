/*
 * Raises one event per reflection tick so that subscribed probe renderers do their work first, and
 * only then has the engine update its cached probe state.
 */
#include "rendering/DualRuntimeReflectionSystem.h"

#include <memory>

engine::StaticEvent<> DualRuntimeReflectionSystem::Update;

bool DualRuntimeReflectionSystem::TickRealtimeProbes() {
  Update.Raise();
  engine::render::ReflectionProbe::UpdateCachedState();
  return true;
}

void DualScriptableRuntimeReflectionSystemIntegration::Initialize() {
  engine::render::ScriptableRuntimeReflectionSystemSettings::SetSystem(
      std::make_shared<DualRuntimeReflectionSystem>());
}
