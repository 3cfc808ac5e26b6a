#pragma once

#include "engine/core/MonoBehaviour.h"

/// The scene's lens rain drops. While `IsSimulated` is false no drops run or show.
class RainDropsSimulator : public engine::MonoBehaviour {
 public:
  /// The simulator made last and still alive; none when the scenes have none. Never searched
  /// for: the camera reads it every frame.
  static RainDropsSimulator* Instance();

  bool IsSimulated = true;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
