#pragma once

#include <memory>

#include "core/MonoBehaviour.h"
#include "core/Ref.h"
#include "ui/Image.h"
#include "ui/Sprite.h"

/// Puts the running platform's sprite on an image of the start scene.
class PlatformSpriteSwitch : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Image> image;
  std::shared_ptr<const engine::Sprite> android;
  std::shared_ptr<const engine::Sprite> ios;
  std::shared_ptr<const engine::Sprite> web;

  void Awake() override;
};
