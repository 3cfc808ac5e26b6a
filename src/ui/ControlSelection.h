#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace UITween {

/// Restyles a control-scheme toggle: on/off images and two sets of graphics in opposite colours.
class ControlSelection : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> onImage;
  engine::Ref<engine::GameObject> offImage;
  std::vector<engine::Ref<engine::Graphic>> colorElements;
  std::vector<engine::Ref<engine::Graphic>> colorElementsReversed;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::white();
  engine::Ref<engine::Toggle> toggle;

  void OnEnable() override;
  void OnDisable() override;

  /// Toggle listener.
  void Changed(bool on);
};

}  // namespace UITween
