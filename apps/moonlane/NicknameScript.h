#pragma once

#include <optional>
#include <string>

#include "FramePart.h"

/// The player at the first-start nickname screen: types the name it was given (or ours) into the
/// field and presses Go. A name the screen refuses leaves Go off; the player says so and types ours.
class NicknameScript : public FramePart {
 public:
  /// The name typed when the command line gives none.
  static constexpr const char* DefaultName = "Lane Rider";

  explicit NicknameScript(std::optional<std::string> name) : name_(std::move(name)) {}

  void BeforeFrame(float seconds) override;
  /// The screen is gone (left or skipped); the menu is the player's.
  bool Done() const override { return done_; }

 private:
  void Type(const std::string& name);

  std::optional<std::string> name_;
  std::string typed_;
  bool done_ = false;
  int waited_ = 0;
};
