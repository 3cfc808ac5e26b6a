#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace UITween {

/// Restyles a toggle by its state: on/off images, text colour, and tints; a non-interactable toggle
/// shows its off image in the disabled tint. Answers the engine message "ChangedNoNotify".
class ButtonSelection : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> onImage;
  engine::Ref<engine::GameObject> offImage;
  engine::Ref<engine::Text> text;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::white();
  engine::Color disabledColorImage = engine::Color::gray();
  std::vector<engine::Ref<engine::Image>> changingImages;
  engine::Color onColorImage = engine::Color::white();
  engine::Color offColorImage = engine::Color::white();
  engine::Ref<engine::Toggle> toggle;
  /// The off image's colour, taken at the first restyle.
  std::optional<engine::Color> initialColorOffImage;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Toggle listener: restyles for the state.
  void Changed(bool on);
  /// Restyles for the toggle's current state.
  void ChangedNoNotify();
};

}  // namespace UITween
