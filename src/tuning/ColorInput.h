#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"
#include "tuning/ColorSelectorController.h"

namespace ColorSelector {

/// Red, green and blue as whole numbers 0 to 255, typed or following the picker.
class ColorInput : public engine::MonoBehaviour {
 public:
  engine::Ref<ColorSelectorController> _controller;
  engine::Ref<engine::InputField> _rInput, _gInput, _bInput;

  /// Reads the three fields (0 for text that is not a number) and sets the picker.
  void OnChange();
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EndEdit(const std::string&) { OnChange(); }
  void Show(engine::Color color);
};

}  // namespace ColorSelector
