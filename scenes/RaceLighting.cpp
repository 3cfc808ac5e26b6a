/*
 * Sets up the race scene's probes and ties road chunks to them: Build runs once per scene,
 * AnchorChunk for a chunk whose renderers are already in place.
 */
#include "RaceLighting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Renderer.h"
#include "race/LN_FixFloatingOrigin.h"
#include "rendering/LightProbeManager.h"
#include "rendering/ReflectionProbeTeleport.h"
#include "rendering/TiledLightingAnchor.h"

// With no road length the function stops after the light probes, so no reflection probe is made.
// Otherwise the probe's box spans one cycle: for 300 it is centred at z = 150 and reaches from 0
// to 300, and it moves in steps of 300.
void RaceLighting::Build(float roadCycle) {
  TiledLightingAnchor::SetChunkSizeSource([] {
    LN_FixFloatingOrigin* origin = LN_FixFloatingOrigin::Instance();
    return origin ? origin->zLimit : 0.0f;
  });
  // The maps ship no low probe set yet, so the manager keeps the full one.
  engine::GameObject* probes = engine::GameObject::Create("Light Probe Manager");
  probes->AddComponent<LightProbeManager>()->hasLowQuality = false;

  if (roadCycle <= 0) return;
  engine::GameObject* holder = engine::GameObject::Create("Road Reflection Probe");
  holder->transform()->SetPosition({0, 4, roadCycle / 2});
  auto* probe = holder->AddComponent<engine::render::ReflectionProbe>();
  probe->size = {40, 20, roadCycle};
  probe->blendDistance = 1;
  auto* teleport = holder->AddComponent<ReflectionProbeTeleport>();
  teleport->probe = probe;
  teleport->distance = roadCycle;
}

void RaceLighting::AnchorChunk(engine::GameObject& chunk) {
  auto* anchor = chunk.AddComponent<TiledLightingAnchor>();
  // `true` includes renderers on inactive objects.
  for (auto* renderer : chunk.GetComponentsInChildren<engine::render::Renderer>(true)) anchor->renderers.emplace_back(renderer);
}
