#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class LN_TrafficCar;

/// One trigger box of a route car; tells its car which player colliders come and go.
class LN_TrafficGhostZone : public engine::MonoBehaviour {
 public:
  engine::Ref<LN_TrafficCar> car;
  bool isFrontZone = false;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
