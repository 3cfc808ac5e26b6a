#pragma once

#include "engine/core/Ref.h"

class LN_UIGameOverPanel;

/// Prints the results panel with its figures once it has been presented, then presses its way
/// back to the main menu, as the player at the screen would.
class ResultsReport {
 public:
  /// Looks for a new results panel; call after every frame.
  void Update();

 private:
  static void Presented(LN_UIGameOverPanel& panel);

  engine::Ref<LN_UIGameOverPanel> watched_;
};
