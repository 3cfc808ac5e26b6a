#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ReflectionProbe.h"

/// A region's probe point: renderers that override their anchor sample from here.
class LightingAnchor : public engine::MonoBehaviour {
 public:
  /// The probe that represents the region; optional.
  engine::Ref<engine::render::ReflectionProbe> reflectionProbe;
};
