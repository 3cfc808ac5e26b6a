#pragma once

#include <functional>
#include <string>
#include <utility>

namespace PopupSystem {

/// One button of a popup: its label (shown unchanged) and an optional action run after the popup closed.
class PopupButtonData {
 public:
  PopupButtonData(std::string title, std::function<void()> onClick = nullptr)
      : title(std::move(title)), onClick(std::move(onClick)) {}

  std::string title;
  std::function<void()> onClick;
};

}  // namespace PopupSystem
