#pragma once

#include <vector>

#include "FramePart.h"
#include "SettingsScript.h"

/// The player opening the menu's settings screen to make the command line's changes on its
/// controls, then closing it.
class SettingsWalk : public FramePart {
 public:
  explicit SettingsWalk(std::vector<SettingChange> changes) : changes_(std::move(changes)) {}

  void BeforeFrame(float seconds) override;
  bool Done() const override { return done_ || changes_.empty(); }

 private:
  std::vector<SettingChange> changes_;
  bool done_ = false;
};
