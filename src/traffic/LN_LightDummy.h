#pragma once

#include "engine/core/Component.h"

/// A light marker of a traffic car: the car writes its intensity, the renderer reads it.
class LN_LightDummy : public engine::Component {
 public:
  float intensity = 0;
};
