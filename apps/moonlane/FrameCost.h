#pragma once

#include <string>
#include <vector>

/// What the game's frames cost the processor: each frame's thread time, summed up at exit for
/// whoever reads the whole log.
class FrameCost {
 public:
  /// Just before the game runs a frame.
  void Begin();
  /// Just after; `seconds` is the frame's game time.
  void End(float seconds);
  /// "Frame cost: median ... us, ..." over every frame so far; empty before the first.
  std::string Summary() const;

 private:
  std::vector<double> frames_;
  double begun_ = 0;
  double gameSeconds_ = 0;
};
