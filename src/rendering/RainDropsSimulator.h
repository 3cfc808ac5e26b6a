#pragma once

#include "engine/core/MonoBehaviour.h"

/// The scene's lens rain drops. While `IsSimulated` is false no drops run or show.
class RainDropsSimulator : public engine::MonoBehaviour {
 public:
  /// The simulator of the loaded scenes, found on first use; none when the scene has none.
  static RainDropsSimulator* Instance();

  bool IsSimulated = true;
};
