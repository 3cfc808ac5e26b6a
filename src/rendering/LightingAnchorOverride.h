#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

/// Makes a renderer sample its probes at the nearest lighting anchor above or below it.
class LightingAnchorOverride : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::render::Renderer> _renderer;
  bool searchInChildren = false;

  void Awake() override;
};
