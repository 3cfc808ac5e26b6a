/*
 * Keeps one shared switch that each volume reads once in Start, so later changes leave started
 * volumes as they are.
 */
#include "rendering/SpotLightVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace {

bool lightsOn = true;
const bool registered = engine::OnReset([] { lightsOn = true; });

}  // namespace

bool SpotLightVolume::LightsOn() { return lightsOn; }

void SpotLightVolume::SetLightsOn(bool on) { lightsOn = on; }

void SpotLightVolume::Start() {
  if (!lightsOn) gameObject()->SetActive(false);
}
