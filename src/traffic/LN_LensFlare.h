#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LensFlare.h"
#include "traffic/LN_LightDummy.h"

/// A traffic car's lens flare, as bright as the lamp it sits on.
class LN_LensFlare : public engine::MonoBehaviour {
 public:
  engine::Ref<LN_LightDummy> lightSource;
  engine::Ref<engine::render::LensFlare> lensFlare;
  float flareBrightness = 1.5f;

  void Update() override {
    if (lightSource && lensFlare) lensFlare->intensity = flareBrightness * lightSource->intensity * 0.5f;
  }
};
