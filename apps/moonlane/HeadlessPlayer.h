#pragma once

#include "FramePart.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace PopupSystem {
class PopupData;
}

/// Stands in for the person at the screen: prints every popup the game shows and, when a popup
/// offers exactly one button, presses it after a short while. A popup with a choice is refused
/// (its first button) unless the player was told to confirm: then its button with that label is pressed.
class HeadlessPlayer : public FramePart {
 public:
  /// `pressDelaySeconds`: real time between a one-button popup appearing and the press.
  explicit HeadlessPlayer(float pressDelaySeconds = 1.0f) : pressDelay_(pressDelaySeconds) {}

  /// The label pressed on popups with several buttons, once; empty: none is pressed.
  void ConfirmNextChoiceWith(std::string label) { confirm_ = std::move(label); }

  /// While set, a popup with several buttons waits for the pad to answer it.
  void LeaveChoicesToPad(bool leave) { leaveChoices_ = leave; }

  /// Looks at the screen once; call after every frame.
  void Update();
  void AfterFrame() override { Update(); }

  /// Clicks the button at `path` below `root` if it is on screen, and says so.
  static bool Press(engine::GameObject* root, std::string_view path);

 private:
  void Print(const PopupSystem::PopupData& popup) const;

  float pressDelay_;
  const PopupSystem::PopupData* shown_ = nullptr;
  engine::Ref<engine::GameObject> firstButton_;
  std::string confirm_;
  bool hadButtons_ = false;
  int buttonCount_ = 0;
  float shownAt_ = 0;
  bool pressed_ = false;
  bool leaveChoices_ = false;
};
