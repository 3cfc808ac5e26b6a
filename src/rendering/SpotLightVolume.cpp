#include "rendering/SpotLightVolume.h"

#include "engine/core/GameObject.h"
#include "race/LN_GamePlayHandler.h"

void SpotLightVolume::Start() {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (race && !race->volumetricLights) gameObject()->SetActive(false);
}
