#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class RainMaskManager;

/// Publishes one wiper's stretch of glass to the mask manager every frame.
class WiperController : public engine::MonoBehaviour {
 public:
  engine::Ref<RainMaskManager> maskManager;
  /// Texture coordinates of the blade's two ends.
  engine::Vector2 uvPos1;
  engine::Vector2 uvPos2;

  void Update() override;
};
