#pragma once

class HeadlessDriver;
class ResultsReport;

/// Leaves the race in progress as a player does through the pause menu's "Main Menu": the pause
/// button, then the menu's button; after a crash, the results panel's "Main Menu" once it shows.
class RaceExit {
 public:
  /// Call before every frame; `driver` presses the pause button (null: the run cannot be
  /// paused). True once there is no race left to leave.
  bool Update(HeadlessDriver* driver, const ResultsReport& results);

 private:
  enum class Stage { Start, Pausing, Pressed };
  Stage stage_ = Stage::Start;
  int waited_ = 0;
};
