/*
 * Sets a popup button's label and press handlers, adding the close action ahead of the data's own.
 */
#include "ui/PopupButton.h"

namespace PopupSystem {

void PopupButton::Initialize(const PopupButtonData& data, std::function<void()> close) {
  if (_title) _title->SetText(data.title);
  if (!_button) return;
  _button->onClick.AddHandler(std::move(close));
  if (data.onClick) _button->onClick.AddHandler(data.onClick);
}

}  // namespace PopupSystem
