#pragma once

#include "engine/core/MonoBehaviour.h"

/// How a light behaves by time of day when lighting is baked.
class VariableLight : public engine::MonoBehaviour {
 public:
  struct State {
    bool realtimeForCar = false;
    bool active = false;
  };
  State day;
  State night;
};
