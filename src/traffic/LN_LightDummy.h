#pragma once

#include "engine/core/MonoBehaviour.h"

/// A light marker of a traffic car: the car writes its intensity, the renderer reads it.
class LN_LightDummy : public engine::MonoBehaviour {
 public:
  float intensity = 0;
};
