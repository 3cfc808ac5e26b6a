#include "rendering/LightingAnchorOverride.h"

#include "engine/core/GameObject.h"
#include "rendering/DrivingScene.h"
#include "rendering/LightingAnchor.h"

void LightingAnchorOverride::Awake() {
  LightingAnchor* anchor = searchInChildren ? gameObject()->GetComponentInChildren<LightingAnchor>()
                                            : gameObject()->GetComponentInParent<LightingAnchor>();
  if (!anchor || !_renderer) return;
  // The anchor's probe is meant for the driving scenes; elsewhere the anchor itself is the point.
  if (anchor->reflectionProbe && DrivingScene::IsActive())
    _renderer->probeAnchor = anchor->reflectionProbe->transform();
  else
    _renderer->probeAnchor = anchor->transform();
}
