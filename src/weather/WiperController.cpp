/*
 * Passes the blade's ends on as the mask's stamp segment; does nothing without a manager.
 */
#include "weather/WiperController.h"

#include "weather/RainMaskManager.h"

void WiperController::Update() {
  if (RainMaskManager* mask = maskManager.get()) {
    mask->stampStartUV = uvPos1;
    mask->stampEndUV = uvPos2;
  }
}
