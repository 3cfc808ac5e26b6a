#pragma once

#include <array>
#include <optional>
#include <string>

#include "FramePart.h"

/// Plays the garage part of the command line on the car the showroom shows, once the showroom
/// steps are done: paints the body, changes the rims, buys, and prints the price, the balance and
/// the car's tuning.
class GarageScript : public FramePart {
 public:
  struct Asked {
    std::optional<std::array<int, 3>> paint;
    std::optional<int> rims;
    bool buy = false;
    bool show = false;
    bool Any() const { return paint || rims || buy || show; }
  };

  explicit GarageScript(Asked asked) : asked_(asked) {}

  /// Call before every frame once the showroom steps are done.
  void Update();
  bool Done() const override { return done_ || !asked_.Any(); }
  void BeforeFrame(float) override { Update(); }
  std::string Failure() const override { return failure_; }

 private:
  Asked asked_;
  bool done_ = false;
  std::string failure_;
  int settledFrames_ = 0;
};
