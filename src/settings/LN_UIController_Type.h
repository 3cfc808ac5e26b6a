#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"

/// A button of the template's controller choice; the chosen one shows the mark colour.
class LN_UIController_Type : public engine::MonoBehaviour {
 public:
  /// The stored on-screen controller choice (0-3).
  static constexpr const char* ControllerTypeKey = "ControllerType";
  enum class ControllerType { keypad = 0, accelerometer = 1 };
  static constexpr engine::Color kMarkColor{0.667f, 1.0f, 0.0f, 1.0f};

  ControllerType _controllerType = ControllerType::keypad;
  engine::Ref<engine::Button> sprite;
  engine::Color defCol = engine::Color::white();

  void Start() override;
  void OnDestroy() override;
  /// Marks this button when its type is the stored one.
  void Check();
  /// Stores this button's type, switches the driving controls and re-marks every such button.
  void OnClick();
};
