#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

/// Puts the running platform's sprite on an image of the start scene.
class PlatformSpriteSwitch : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Image> image;
  std::shared_ptr<const engine::Sprite> android;
  std::shared_ptr<const engine::Sprite> ios;
  std::shared_ptr<const engine::Sprite> web;

  void Awake() override;
};
