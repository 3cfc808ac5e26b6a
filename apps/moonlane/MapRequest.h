#pragma once

#include <string>

#include "FramePart.h"
#include "RaceExit.h"
#include "scenarios/MapStart.h"

class ResultsReport;

/// `--map NAME`: one run on the map, started from the main menu and driven by the headless
/// driver; done once the run is over and the menu is back. Free roam never ends by itself: after
/// a long drive the run is left through the pause menu.
class MapRequest : public FramePart {
 public:
  MapRequest(std::string map, bool ram, const ResultsReport& results)
      : start_(std::move(map), ram), results_(results) {}

  void BeforeFrame(float seconds) override;
  bool Done() const override { return done_; }
  /// A locked map is refused in the menu.
  std::string Failure() const override { return start_.refusal(); }
  HeadlessDriver& driver() { return start_.driver(); }

 private:
  MapStart start_;
  const ResultsReport& results_;
  RaceExit exit_;
  bool raced_ = false;
  bool leaving_ = false;
  bool done_ = false;
  double driven_ = 0;
};
