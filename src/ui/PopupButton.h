#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/PopupButtonData.h"
#include "engine/ui/Text.h"

namespace PopupSystem {

/// The popup's button template: a button and its label.
class PopupButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _title;

  /// Labels the button and makes a press run the close action, then the data's own action.
  void Initialize(const PopupButtonData& data, std::function<void()> close);
};

}  // namespace PopupSystem
