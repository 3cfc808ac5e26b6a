#pragma once

#include "FramePart.h"

#include "engine/core/Ref.h"

class LN_UIGameOverPanel;

/// Prints the results panel with its figures once it has been presented and, unless a session
/// script decides, presses its way back to the main menu, as the player at the screen would.
class ResultsReport : public FramePart {
 public:
  /// `leaveAtOnce`: press "Main Menu" as soon as the panel is presented.
  explicit ResultsReport(bool leaveAtOnce = true) : leaveAtOnce_(leaveAtOnce) {}

  /// Looks for a new results panel; call after every frame.
  void Update();
  void AfterFrame() override { Update(); }
  /// The current race's panel has been presented (its buttons can be pressed).
  bool presented() const { return watched_ && presented_; }
  LN_UIGameOverPanel* panel() const { return watched_.get(); }
  /// It presses "Main Menu" itself once the panel shows.
  bool leavesAtOnce() const { return leaveAtOnce_; }

 private:
  void Presented(LN_UIGameOverPanel& panel);

  bool leaveAtOnce_;
  engine::Ref<LN_UIGameOverPanel> watched_;
  bool presented_ = false;
};
