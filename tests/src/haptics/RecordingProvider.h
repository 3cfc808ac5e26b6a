/*
 * A haptics output that plays nothing and instead keeps what it is handed, in call order, so a
 * test can check which pattern was sent, how strong and when.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticPattern.h"
#include "haptics/IHapticsProvider.h"

namespace test {

/// Records what Haptics hands to the output.
class RecordingProvider : public Corvane::IHapticsProvider {
 public:
  struct Played {
    std::string pattern;
    float strength;
    float time;
  };

  float busySeconds = 0;
  std::vector<Played> plays;
  std::vector<Corvane::HapticLoop> loops;
  int stops = 0;

  float Play(const std::shared_ptr<Corvane::HapticEffect>& effect) override {
    // The effect and its pattern must both be set. The time is unscaled, so a changed time scale
    // does not shift it.
    plays.push_back({effect->pattern->name, effect->strength, engine::Time::unscaledTime()});
    return busySeconds;
  }
  void SetLoop(const Corvane::HapticLoop& loop) override { loops.push_back(loop); }
  void StopLoop() override { ++stops; }
};

}  // namespace test
