#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"
#include "ui/PopupButtonData.h"

namespace PopupSystem {

/// What one popup shows. A caller that waits for the answer sets `CompletionSource`: it completes with
/// the pressed button's index, or is cancelled when the popup closes any other way.
class PopupData {
 public:
  PopupData(std::string title, std::string description, std::vector<PopupButtonData> buttons)
      : title(std::move(title)), description(std::move(description)), buttons(std::move(buttons)) {}

  std::string title;
  std::string description;
  std::vector<PopupButtonData> buttons;
  std::optional<engine::TaskCompletionSource<int>> CompletionSource;
  /// Reward line ("+$" and an amount); empty = none.
  std::string reward;
};

}  // namespace PopupSystem
