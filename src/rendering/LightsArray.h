#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"

/// A template of lights the bake places.
class LightsArray : public engine::MonoBehaviour {
 public:
  engine::PrefabRef lights;
};
