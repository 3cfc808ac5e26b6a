#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "traffic/LN_LightDummy.h"

/// A traffic car's lamp glass: drawn only while its lamp is lit.
class LN_LightBox : public engine::MonoBehaviour {
 public:
  static constexpr float LitThreshold = 0.01f;

  engine::Ref<LN_LightDummy> _light;
  engine::Ref<engine::render::Renderer> boxRenderer;

  void Awake() override {
    if (!_light || !boxRenderer) SetEnabled(false);
  }
  void Update() override {
    if (_light && boxRenderer) boxRenderer->SetEnabled(_light->intensity >= LitThreshold);
  }
};
