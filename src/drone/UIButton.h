/*
 * Keeps a pressed flag and two tints; pointer down and up switch the flag and fade the image to
 * the matching colour.
 */
#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
class Image;
}

namespace Corvane::Drone {

/// Tints an image while a finger holds it, on the unscaled clock.
class UIButton : public engine::MonoBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  bool isPressed() const { return isPressed_; }
  engine::Color _normalColor = engine::Color::white();
  engine::Color _pressedColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::Image> _image;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  void FadeTo(const engine::Color& color);

  // Follows the pointer even without an _image, since only the fade needs one.
  bool isPressed_ = false;
};

}  // namespace Corvane::Drone
